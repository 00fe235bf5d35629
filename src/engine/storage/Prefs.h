#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/Signal.h"

namespace engine {

class BackgroundWriter;
class Engine;

// The key-value preference store: int, float and string values, kept as one file in the
// persistent data folder ("prefs.json") and written atomically on save(). When the engine defers
// file writes, the frame's saves make one write at its end, on a writer thread. A file that cannot
// be understood is moved aside; one that cannot be opened is left alone and never written over.
class Prefs {
public:
    explicit Prefs(Engine& engine);
    ~Prefs();
    static Prefs& get();

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();
    void save();
    // Writes a save that waits for the end of the frame and waits for the writer: true when the
    // store is on disk, else false with why.
    bool flush(std::string& why);
    std::string filePath() const;
    // False when the file could not be opened: the values live in memory only.
    bool saving() const { return !unopenable_; }

private:
    void load();
    void write();
    using Value = std::variant<int, float, std::string>;
    // Stores the value; the kept text goes stale only when the stored value differs.
    void store(const std::string& key, Value value);
    // A value and its line of the file as last serialised; the line is emptied when the value changes.
    struct Entry {
        Value value;
        std::string line;
    };
    Engine& engine_;
    std::map<std::string, Entry> values_;
    bool dirty_ = false;
    bool saveQueued_ = false;  // a deferred save waits for the end of the frame
    bool unopenable_ = false;
    std::string writeError_;   // why the last immediate write failed
    Connection hook_;
    std::unique_ptr<BackgroundWriter> writer_;
    std::string path_;  // fixed when the store loads
    // The file's text as last serialised, stale after any change to values_.
    std::string text_;
    bool textStale_ = true;
    std::string serialise();
};

}  // namespace engine
