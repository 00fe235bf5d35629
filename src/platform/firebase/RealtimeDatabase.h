#pragma once
#include "engine/util/CallRecord.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace platform {

// Stand-in of the realtime database: one JSON document kept in one file, by default
// "realtime_database.json" of the data folder; the device profile's "database" section can name
// another ({"file": path, "failure": text}), so several data folders can share one database.
// Paths are keys joined by '/'. Writes hold an exclusive lock on "<file>.lock" from the read to
// the atomic rename, so programs sharing the file never lose each other's writes; a named file's
// temporary files left by ended processes go when the profile names it. A file that cannot be
// opened is left alone (every write fails); one that is no JSON object, or nests too deep, is
// moved aside with a logged reason before the next write starts a new document. Results arrive
// on the main thread in a later frame; a scripted failure makes every call fail without touching
// the data.
class RealtimeDatabase {
public:
    using Done = std::function<void(bool ok, const std::string& error)>;
    using Read = std::function<void(bool ok, const std::optional<std::string>& rawJson, const std::string& error)>;
    // Given the value now stored (nullopt: none), the value to store, or nullopt to leave it.
    using Update = std::function<std::optional<std::string>(const std::optional<std::string>& current)>;
    // committed: the update's value was stored; value: what the path holds afterwards.
    using Committed = std::function<void(bool ok, bool committed, const std::optional<std::string>& value,
                                         const std::string& error)>;

    explicit RealtimeDatabase(engine::Engine& engine);
    static RealtimeDatabase& get();

    void applyScript(const nlohmann::json& section);
    // Empty: the data folder's file.
    void setFilePath(std::string path) { file_ = std::move(path); }

    void setRawJsonValue(const std::string& path, const std::string& rawJson, Done done = {});
    void removeValue(const std::string& path, Done done = {});
    void getValue(const std::string& path, Read read);
    // Reads the value, runs `update` on it and stores its answer, all under the file's lock.
    void runTransaction(const std::string& path, Update update, Committed committed);

    // Script: every call fails with this error until cleared (nullopt).
    void setFailure(std::optional<std::string> error) { failure_ = std::move(error); }

    // The stored value at a path, as compact JSON; nullopt when absent.
    std::optional<std::string> peek(const std::string& path) const;
    const std::vector<std::string>& calls() const { return calls_.items(); }
    std::string filePath() const;

private:
    void finish(Done done, bool ok, std::string error);
    // Removes the temporary files that writes of ended processes left beside the file.
    void removeStaleTemporaries();
    // Loads the document under the lock, lets `change` edit it, and stores it when it answers true.
    bool modify(const std::function<bool(nlohmann::json& doc)>& change, std::string& error);
    // A file that is not a readable document is kept under another name, never overwritten.
    static bool setAside(const std::string& file, const std::string& problem, std::string& error);

    engine::Engine& engine_;
    std::string file_;
    std::optional<std::string> failure_;
    engine::CallRecord<std::string> calls_;
};

}  // namespace platform
