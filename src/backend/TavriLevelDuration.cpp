/*
 * Leaves the lifetime of the level timer to PerEngine, which hands it out and resets it.
 */
#include "backend/TavriLevelDuration.h"

#include "engine/PerEngine.h"

namespace backend {

TavriLevelDuration& TavriLevelDuration::GetInstance() { return engine::PerEngine<TavriLevelDuration>::Get(); }

void TavriLevelDuration::ResetInstance() { engine::PerEngine<TavriLevelDuration>::Reset(); }

}  // namespace backend
