#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

// Stand-in of the realtime database: one JSON document kept in a file of the data folder
// ("realtime_database.json"). Paths are keys joined by '/'. Results arrive on the main thread
// in a later frame; a scripted failure makes the next calls fail without touching the data.
class RealtimeDatabase {
public:
    using Done = std::function<void(bool ok, const std::string& error)>;
    using Read = std::function<void(bool ok, const std::optional<std::string>& rawJson, const std::string& error)>;

    explicit RealtimeDatabase(engine::Engine& engine);
    static RealtimeDatabase& get();

    void setRawJsonValue(const std::string& path, const std::string& rawJson, Done done = {});
    void removeValue(const std::string& path, Done done = {});
    void getValue(const std::string& path, Read read);

    // Script: every call fails with this error until cleared (nullopt).
    void setFailure(std::optional<std::string> error) { failure_ = std::move(error); }

    // The stored value at a path, as compact JSON; nullopt when absent.
    std::optional<std::string> peek(const std::string& path) const;
    const std::vector<std::string>& calls() const { return calls_; }
    std::string filePath() const;

private:
    void finish(Done done, bool ok, std::string error);

    engine::Engine& engine_;
    std::optional<std::string> failure_;
    std::vector<std::string> calls_;
};

}  // namespace platform
