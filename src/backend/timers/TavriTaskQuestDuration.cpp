#include "backend/timers/TavriTaskQuestDuration.h"

#include "engine/PerEngine.h"

namespace backend {

TavriTaskQuestDuration& TavriTaskQuestDuration::GetInstance() { return engine::PerEngine<TavriTaskQuestDuration>::Get(); }


}  // namespace backend
