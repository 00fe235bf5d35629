#pragma once
#include <string>
#include <vector>

namespace engine {

class Engine;

// Opening URLs (store pages, mail, web pages) with the platform; recorded.
class Links {
public:
    explicit Links(Engine&) {}
    static Links& get();
    void open(const std::string& url) { opened_.push_back(url); }
    const std::vector<std::string>& opened() const { return opened_; }
    const std::string& last() const;

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
