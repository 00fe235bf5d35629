/*
 * Leaves the lifetime of the task and quest timer to PerEngine, which hands it out and resets it.
 */
#include "backend/TavriTaskQuestDuration.h"

#include "engine/PerEngine.h"

namespace backend {

TavriTaskQuestDuration& TavriTaskQuestDuration::GetInstance() { return engine::PerEngine<TavriTaskQuestDuration>::Get(); }

void TavriTaskQuestDuration::ResetInstance() { engine::PerEngine<TavriTaskQuestDuration>::Reset(); }

}  // namespace backend
