#include "backend/timers/DurationWatcher.h"

#include "engine/PerEngine.h"

namespace backend {

DurationWatcher& DurationWatcher::GetInstance() { return engine::PerEngine<DurationWatcher>::Get(); }


}  // namespace backend
