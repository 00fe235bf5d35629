/*
 * Counts by waiting one second of real time and then adding one, in an endless routine started on
 * registration.
 */
#include "backend/timers/TavriTimeCounter.h"

namespace backend {

int TavriTimeCounter::Now() {
    auto* c = TryInstance();
    return c ? c->timeCount_ : 0;
}

void TavriTimeCounter::onRegistered() { startRoutine(count()); }

engine::Routine TavriTimeCounter::count() {
    for (;;) {
        co_await engine::waitRealtime(1.0);
        timeCount_++;
    }
}

}  // namespace backend
