/*
 * Hands out and resets the single SingleDurationWatcher that engine::PerEngine holds; no instance
 * is kept here.
 */
#include "backend/SingleDurationWatcher.h"

#include "engine/PerEngine.h"

namespace backend {

SingleDurationWatcher& SingleDurationWatcher::GetInstance() { return engine::PerEngine<SingleDurationWatcher>::Get(); }

void SingleDurationWatcher::ResetInstance() { engine::PerEngine<SingleDurationWatcher>::Reset(); }

}  // namespace backend
