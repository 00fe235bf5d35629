#pragma once
#include <string>
#include <vector>

namespace engine {

class Engine;

// Screen captures: a PNG of the device's screen size written to a file, recorded.
class ScreenCapture {
public:
    explicit ScreenCapture(Engine& engine) : engine_(engine) {}
    static ScreenCapture& get();
    // Writes fileName (a plain name) into the data folder; the full path, or empty on failure.
    std::string capture(const std::string& fileName);
    // Writes to a full path (e.g. in the cache folder); false on failure.
    bool captureTo(const std::string& path);
    const std::vector<std::string>& captures() const { return captures_; }

private:
    Engine& engine_;
    std::vector<std::string> captures_;
};

}  // namespace engine
