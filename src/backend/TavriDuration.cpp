/*
 * Runs keyed timers as banked seconds plus the time since a start mark on the client's second
 * counter. Start() or Set() places a mark, GetDuration() adds the open stretch to the bank, and
 * End() reads the sum and forgets the key. Pausing banks every listed key and drops the marks;
 * resuming places new ones, so a stretch never spans the pause. With hasSave, the bank is kept in
 * the preferences as a JSON object under keyData.
 */
#include "backend/TavriDuration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "backend/TavriClient.h"
#include "backend/TavriTimeCounter.h"
#include "engine/Engine.h"
#include "engine/JsonNumber.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace backend {

TavriDuration::TavriDuration(std::string key, TavriDurationMode m, bool save)
    : mode(m), keyData(std::move(key)), hasSave(save) {}

// The client's counter when a client lives, else the stand-alone counter; 0 without either.
float TavriDuration::Now() {
    if (auto* client = TavriClient::GetInstance()) return static_cast<float>(client->TimeCount);
    return static_cast<float>(TavriTimeCounter::Now());
}

int TavriDuration::RoundSeconds(double seconds) {
    double r = std::nearbyint(seconds);
    if (!(r >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

void TavriDuration::OnLoadGame() { LoadDataFromCache(); }

void TavriDuration::LoadDataFromCache() {
    if (!hasSave) return;
    try {
        std::string text = engine::Prefs::get().getString(keyData);
        if (text.empty()) return;
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not an object of seconds");
        // Filled aside first, so an entry that is no valid number throws before the timers in use
        // are touched.
        std::map<std::string, float> loaded;
        for (auto it = j.begin(); it != j.end(); ++it) {
            loaded[it.key()] = engine::JsonNumber::get<float>(it.value(), "seconds of '" + it.key() + "'");
        }
        duration = std::move(loaded);
        keys.clear();
        for (const auto& [k, v] : duration) keys.push_back(k);
        InitStartTime();
    } catch (const std::exception& e) {
        engine::logError(std::string("TavriDuration From Cache: ") + e.what());
    }
}

void TavriDuration::InitStartTime() {
    for (const auto& k : keys) dictStartTime[k] = Now();
}

void TavriDuration::InitStartTime(const std::string& key) { dictStartTime[key] = Now(); }

bool TavriDuration::Exist(const std::string& key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

void TavriDuration::ClearAll() {
    duration.clear();
    keys.clear();
    dictStartTime.clear();
}

void TavriDuration::Start(const std::string& key) {
    // In this mode a new key drops all the others, along with their banked seconds.
    if (mode == TavriDurationMode::SingleKey) ClearAll();
    duration[key] = 0;
    if (!Exist(key)) keys.push_back(key);
    dictStartTime[key] = Now();
}

int TavriDuration::GetDuration(const std::string& key) {
    try {
        auto it = duration.find(key);
        if (it == duration.end()) return 0;
        double seconds = it->second;
        auto start = dictStartTime.find(key);
        // With 12 seconds banked, a mark at 100 and the counter at 130, the answer is 42. Without
        // a mark the key stands still and only the bank counts.
        if (start != dictStartTime.end()) seconds += static_cast<double>(Now()) - start->second;
        return RoundSeconds(seconds);
    } catch (const std::exception& e) {
        engine::logError(std::string("TavriDuration GetDuration: ") + e.what());
        return 0;
    }
}

int TavriDuration::End(const std::string& key) {
    // Read before RemoveKey() wipes the bank and the mark; an unknown key ends with 0.
    int seconds = GetDuration(key);
    RemoveKey(key);
    return seconds;
}

void TavriDuration::RemoveKey(const std::string& key) {
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
    duration.erase(key);
    dictStartTime.erase(key);
}

void TavriDuration::Set(const std::string& key, int seconds) {
    duration[key] = static_cast<float>(seconds);
    dictStartTime[key] = Now();
}

void TavriDuration::SaveData() {
    if (!hasSave) return;
    try {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& [k, v] : duration) j[k] = v;
        engine::Prefs::get().setString(keyData, j.dump());
        engine::Prefs::get().save();
    } catch (...) {
    }
}

void TavriDuration::SaveAllData() {
    auto held = keys;
    // Set() replaces the bank with the whole total and moves the mark to now, so the stretch is
    // not added twice.
    for (const auto& k : held) Set(k, GetDuration(k));
    // With the marks gone, a second call, such as quitting after a pause, banks the same totals
    // again.
    dictStartTime.clear();
    SaveData();
}

void TavriDuration::OnApplicationPause(bool paused) {
    if (paused) SaveAllData();
    else InitStartTime();
}

void TavriDuration::OnApplicationQuit() { SaveAllData(); }

}  // namespace backend
