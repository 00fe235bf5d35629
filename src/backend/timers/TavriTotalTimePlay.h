#pragma once
#include <memory>
#include <string>

#include "backend/timers/TavriAdTimeDuration.h"

namespace backend {

// Whole seconds of play without pauses, saved across launches; ad time away is added back.
class TavriTotalTimePlay : public TavriAdTimeDuration {
public:
    static constexpr const char* kKey = "time_play_no_pause";

    TavriTotalTimePlay() : TavriAdTimeDuration("TavriTotalTimePlay", TavriDurationMode::SingleKey, true) {}
    static TavriTotalTimePlay& GetInstance();

    void OnLoadGame() override;
    int GetDuration(const std::string& key) override;
    // The manual resume raised after a full-screen ad.
    void OnApplicationResume();

    static int GetTotalTimePlay() { return GetInstance().GetDuration(kKey); }
    int GetCurrentTotalTimePlay() { return GetDuration(kKey); }
};

}  // namespace backend
