#pragma once
#include <string>
#include <vector>

namespace engine {

class Engine;

// Short platform notices (toasts) shown over the app; recorded.
class Toasts {
public:
    explicit Toasts(Engine&) {}
    static Toasts& get();
    void show(const std::string& message) { shown_.push_back(message); }
    const std::vector<std::string>& shown() const { return shown_; }

private:
    std::vector<std::string> shown_;
};

}  // namespace engine
