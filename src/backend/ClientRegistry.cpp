/*
 * Looks up the running engine's registry, testing for an engine first where none may be left.
 */
#include "backend/ClientRegistry.h"

#include "engine/PerEngine.h"

namespace backend {

ClientRegistry& ClientRegistry::Current() { return engine::PerEngine<ClientRegistry>::Get(); }

ClientRegistry* ClientRegistry::TryCurrent() {
    return engine::Engine::tryCurrent() ? &Current() : nullptr;
}

}  // namespace backend
