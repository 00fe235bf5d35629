#include "backend/timers/TavriDuration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "backend/TavriClient.h"
#include "backend/timers/TavriTimeCounter.h"
#include "engine/Engine.h"
#include "engine/util/JsonNumber.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"

namespace backend {

auto TavriDuration::Find(const std::string& key) -> Timer* {
    for (auto& t : timers)
        if (t.key == key) return &t;
    return nullptr;
}

auto TavriDuration::Find(const std::string& key) const -> const Timer* {
    return const_cast<TavriDuration*>(this)->Find(key);
}

auto TavriDuration::Row(const std::string& key) -> Timer& {
    if (Timer* t = Find(key)) return *t;
    return timers.emplace_back(Timer{key, std::nullopt, std::nullopt, false});
}

void TavriDuration::DropEmptyRows() {
    std::erase_if(timers, [](const Timer& t) { return !t.banked && !t.startedAt && !t.kept; });
}

std::vector<std::string> TavriDuration::Keys() const {
    std::vector<std::string> out;
    for (const auto& t : timers)
        if (t.kept) out.push_back(t.key);
    return out;
}

bool TavriDuration::IsRunning(const std::string& key) const {
    const Timer* t = Find(key);
    return t && t->startedAt;
}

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
    const std::string text = engine::Prefs::get().getString(keyData);
    if (text.empty()) return;
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::logError(std::string("TavriDuration From Cache: ") + (j.is_discarded() ? "not JSON" : "not an object of seconds"));
        return;
    }
    try {
        std::vector<std::pair<std::string, float>> loaded;
        for (auto it = j.begin(); it != j.end(); ++it)
            loaded.emplace_back(it.key(), engine::JsonNumber::get<float>(it.value(), "seconds of '" + it.key() + "'"));
        // The loaded seconds and keys replace the held ones; running stretches stay.
        for (auto& t : timers) {
            t.banked.reset();
            t.kept = false;
        }
        for (auto& [k, v] : loaded) {
            Timer& t = Row(k);
            t.banked = v;
            t.kept = true;
        }
        DropEmptyRows();
        InitStartTime();
    } catch (const std::exception& e) {
        engine::logError(std::string("TavriDuration From Cache: ") + e.what());
    }
}

void TavriDuration::InitStartTime() {
    const float now = Now();
    for (auto& t : timers)
        if (t.kept) t.startedAt = now;
}

void TavriDuration::InitStartTime(const std::string& key) { Row(key).startedAt = Now(); }

bool TavriDuration::Exist(const std::string& key) const {
    const Timer* t = Find(key);
    return t && t->kept;
}

void TavriDuration::ClearAll() {
    timers.clear();
}

void TavriDuration::Start(const std::string& key) {
    if (mode == TavriDurationMode::SingleKey) ClearAll();
    Timer& t = Row(key);
    t.banked = 0.0F;
    t.kept = true;
    t.startedAt = Now();
}

int TavriDuration::GetDuration(const std::string& key) {
    try {
        const Timer* t = Find(key);
        if (!t || !t->banked) return 0;
        double seconds = *t->banked;
        if (t->startedAt) seconds += static_cast<double>(Now()) - *t->startedAt;
        return RoundSeconds(seconds);
    } catch (const std::exception& e) {
        engine::logError(std::string("TavriDuration GetDuration: ") + e.what());
        return 0;
    }
}

int TavriDuration::End(const std::string& key) {
    int seconds = GetDuration(key);
    RemoveKey(key);
    return seconds;
}

void TavriDuration::RemoveKey(const std::string& key) {
    std::erase_if(timers, [&](const Timer& t) { return t.key == key; });
}

void TavriDuration::Set(const std::string& key, int seconds) {
    Timer& t = Row(key);
    t.banked = static_cast<float>(seconds);
    t.startedAt = Now();
}

void TavriDuration::SaveData() {
    if (!hasSave) return;
    try {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& t : timers)
            if (t.banked) j[t.key] = *t.banked;
        engine::Prefs::get().setString(keyData, j.dump());
        engine::Prefs::get().save();
    } catch (const std::exception& e) {
        engine::logError(std::string("Tavri: duration timers not saved: ") + e.what());
    } catch (...) {
        engine::logError("Tavri: duration timers not saved: an unknown error");
    }
}

void TavriDuration::SaveAllData() {
    for (const auto& k : Keys()) Set(k, GetDuration(k));
    for (auto& t : timers) t.startedAt.reset();
    DropEmptyRows();
    SaveData();
}

void TavriDuration::OnApplicationPause(bool paused) {
    if (paused) SaveAllData();
    else InitStartTime();
}

void TavriDuration::OnApplicationQuit() { SaveAllData(); }

}  // namespace backend
