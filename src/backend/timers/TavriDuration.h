#pragma once
#include <optional>
#include <string>
#include <vector>

namespace backend {

enum class TavriDurationMode { MultipleKey = 1, SingleKey = 2 };

// Keyed timers in whole seconds of foreground play on the client's second counter. Each key
// keeps banked seconds and, while running, the counter value its current stretch began at.
class TavriDuration {
public:
    TavriDuration(std::string keyData, TavriDurationMode mode, bool hasSave);
    virtual ~TavriDuration() = default;

    virtual void OnLoadGame();
    virtual void LoadDataFromCache();
    virtual void InitStartTime();
    void InitStartTime(const std::string& key);
    virtual bool Exist(const std::string& key) const;
    virtual void ClearAll();
    virtual void Start(const std::string& key);
    virtual int End(const std::string& key);
    virtual int GetDuration(const std::string& key);
    virtual void RemoveKey(const std::string& key);
    virtual void SaveData();
    virtual void Set(const std::string& key, int seconds);
    virtual void SaveAllData();
    virtual void OnApplicationPause(bool paused);
    virtual void OnApplicationQuit();

    // The keys started or loaded and not removed, in the order their rows were made.
    std::vector<std::string> Keys() const;
    bool IsRunning(const std::string& key) const;
    // Half-to-even rounding of a second count to a 32-bit integer.
    static int RoundSeconds(double seconds);

protected:
    static float Now();

    // One row a key, for the handful of keys a timer holds: banked seconds, the counter value a
    // running stretch began at, and whether the key is one of the timer's own (started or loaded;
    // a key only set is not). Searched in order, so starting and ending a timer allocates nothing
    // once its rows are there.
    struct Timer {
        std::string key;
        std::optional<float> banked;
        std::optional<float> startedAt;
        bool kept = false;
    };
    Timer* Find(const std::string& key);
    const Timer* Find(const std::string& key) const;
    Timer& Row(const std::string& key);  // made when missing
    void DropEmptyRows();
    std::vector<Timer> timers;
    TavriDurationMode mode;
    std::string keyData;
    bool hasSave;
};

}  // namespace backend
