/*
 * Keeps the mini-game level timer in a function-local static, built on first use and again after a
 * reset, which invalidates references handed out earlier.
 */
#include "backend/TavriLevelMiniGameDuration.h"

namespace backend {

std::unique_ptr<TavriLevelMiniGameDuration>& TavriLevelMiniGameDuration::slot() {
    static std::unique_ptr<TavriLevelMiniGameDuration> instance;
    return instance;
}

TavriLevelMiniGameDuration& TavriLevelMiniGameDuration::GetInstance() {
    auto& p = slot();
    if (!p) p = std::make_unique<TavriLevelMiniGameDuration>();
    return *p;
}

void TavriLevelMiniGameDuration::ResetInstance() { slot().reset(); }

}  // namespace backend
