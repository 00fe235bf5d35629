#pragma once
#include <map>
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

    const std::vector<std::string>& Keys() const { return keys; }
    const std::string& KeyData() const { return keyData; }
    bool IsRunning(const std::string& key) const { return dictStartTime.count(key) > 0; }
    // Half-to-even rounding of a second count to a 32-bit integer.
    static int RoundSeconds(double seconds);

protected:
    static float Now();

    std::map<std::string, float> duration;
    std::vector<std::string> keys;
    std::map<std::string, float> dictStartTime;
    TavriDurationMode mode;
    std::string keyData;
    bool hasSave;
};

}  // namespace backend
