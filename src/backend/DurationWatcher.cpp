/*
 * Hands out and resets the single DurationWatcher that engine::PerEngine holds; no instance is
 * kept here.
 */
#include "backend/DurationWatcher.h"

#include "engine/PerEngine.h"

namespace backend {

DurationWatcher& DurationWatcher::GetInstance() { return engine::PerEngine<DurationWatcher>::Get(); }

void DurationWatcher::ResetInstance() { engine::PerEngine<DurationWatcher>::Reset(); }

}  // namespace backend
