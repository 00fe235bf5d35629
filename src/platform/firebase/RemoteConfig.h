#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

// How the next fetches end.
enum class FetchOutcome { Succeed, Fail, Hang };

// One remote value: its string and boolean forms.
struct RemoteValue {
    std::string text;
    bool exists = false;
    bool asBool() const;  // "true"/"1"/"yes"/"on" (any case) read as true
};

// Stand-in of the remote-configuration client. The server's values come from
// assets/RemoteConfig/default.json ({"fetch": "succeed"|"fail"|"hang", "values": {key: value}})
// or from a test; activated values persist in the data folder between runs.
// Callbacks arrive on the main thread in a later frame; every call is recorded.
class RemoteConfig {
public:
    explicit RemoteConfig(engine::Engine& engine);
    static RemoteConfig& get();

    // Script.
    bool loadServerScript(const std::string& json);  // false (and nothing changed) when malformed
    void setServerValues(std::map<std::string, std::string> values) { server_ = std::move(values); }
    void setServerValue(const std::string& key, const std::string& value) { server_[key] = value; }
    void setFetchOutcome(FetchOutcome outcome, std::string error = "network unavailable");
    void setFetchDelay(double seconds) { fetchDelay_ = seconds; }  // real time before the fetch ends
    const std::map<std::string, std::string>& serverValues() const { return server_; }

    // Client.
    using FetchDone = std::function<void(bool ok, const std::string& error)>;
    void fetch(double cacheAgeSeconds, FetchDone done);
    void activate(std::function<void(bool changed)> done = {});
    RemoteValue getValue(const std::string& key) const;
    // Every activated value.
    const std::map<std::string, std::string>& allValues() const { return active_; }
    bool fetchCompleted() const { return fetchCompleted_; }
    bool hasFetched() const { return !fetched_.empty() || fetchSucceeded_; }

    const std::vector<std::string>& calls() const { return calls_; }
    std::string activeFile() const;

private:
    void loadActive();
    void saveActive() const;

    engine::Engine& engine_;
    std::map<std::string, std::string> server_, fetched_, active_;
    FetchOutcome outcome_ = FetchOutcome::Succeed;
    std::string error_ = "network unavailable";
    double fetchDelay_ = 0;
    bool fetchCompleted_ = false;
    bool fetchSucceeded_ = false;
    std::vector<std::string> calls_;
};

}  // namespace platform
