#include "backend/timers/SingleDurationWatcher.h"

#include "engine/PerEngine.h"

namespace backend {

SingleDurationWatcher& SingleDurationWatcher::GetInstance() { return engine::PerEngine<SingleDurationWatcher>::Get(); }


}  // namespace backend
