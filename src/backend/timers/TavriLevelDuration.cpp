#include "backend/timers/TavriLevelDuration.h"

#include "engine/PerEngine.h"

namespace backend {

TavriLevelDuration& TavriLevelDuration::GetInstance() { return engine::PerEngine<TavriLevelDuration>::Get(); }


}  // namespace backend
