#pragma once
#include <string>

#include "engine/Routine.h"

namespace game {

// The load state of one AdMob unit.
struct AdmobAdLoadStatus {
    std::string adUnitId;
    int loadFailCount = 0;  // failures in a row; 0 after a success
    int loadAttempt = 0;    // requests started; names the request a time-out belongs to
    bool isLoading = false;
    bool loaded = false;
    bool disabled = false;
    engine::RoutineHandle timeoutCoroutine;
    engine::RoutineHandle retryCoroutine;
};

}  // namespace game
