#include "backend/timers/TavriLevelMiniGameDuration.h"

#include "engine/PerEngine.h"

namespace backend {

TavriLevelMiniGameDuration& TavriLevelMiniGameDuration::GetInstance() { return engine::PerEngine<TavriLevelMiniGameDuration>::Get(); }


}  // namespace backend
