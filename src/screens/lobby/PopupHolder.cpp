/*
 * Runs onStart at most once, however often start is called.
 */
#include "screens/lobby/PopupHolder.h"

namespace game {

void PopupHolder::start() {
    if (started_) return;
    started_ = true;
    if (onStart) onStart();
}

}  // namespace game
