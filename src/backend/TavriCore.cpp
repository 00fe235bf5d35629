/*
 * Keeps one backend client per engine in the registry's core slot. Instance() fills an empty slot
 * with a decoy, and awake() decides who holds it: the first component to wake, or a newcomer in
 * place of a decoy. A real client that gets the slot goes on to OnCreated(); a decoy stops before
 * it.
 */
#include "backend/TavriCore.h"

#include "backend/ClientRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace backend {

// The slot is cleared only while it still points here, so a replaced decoy that dies later leaves
// its successor recorded.
TavriCore::~TavriCore() {
    if (auto* registry = ClientRegistry::TryCurrent(); registry && registry->core == this) registry->core = nullptr;
}

TavriCore* TavriCore::TryInstance() {
    auto* registry = ClientRegistry::TryCurrent();
    return registry ? registry->core : nullptr;
}

void TavriCore::Initialize() {
    auto& registry = ClientRegistry::Current();
    if (registry.serializersRegistered) return;
    // The wire formats are compiled in; nothing to look up at run time.
    registry.serializersRegistered = true;
}

TavriCore& TavriCore::Instance() {
    auto& core = ClientRegistry::Current().core;
    if (core) return *core;
    engine::logError("Tavri is NOT set up!!! Please drag TavriObject to the scene and fill in appId");
    auto& engine = engine::Engine::current();
    auto& object = engine.createObject("Tavri Decoy");
    auto& decoy = object.addComponent<TavriCore>(true);
    if (!core) core = &decoy;  // its waking may be deferred
    return *core;
}

void TavriCore::awake() {
    auto& engine = engine::Engine::current();
    auto& core = ClientRegistry::Current().core;
    if (!core || core == this) {
        core = this;
        engine.dontDestroyOnLoad(gameObject());
    } else if (core->isDecoy_) {
        engine.destroy(core->gameObject());
        core = this;
        engine.dontDestroyOnLoad(gameObject());
    } else {
        // A client already holds the slot, so the newcomer goes and must not reach OnCreated().
        engine.destroy(gameObject());
        return;
    }
    if (isDecoy_) return;
    SetRequestContentType(RequestContentType::MessagePack);
    OnCreated();
}

std::optional<LoginInfo> TavriCore::GetLoginInfo(const std::string& appId) { return LoginInfo(appId, 1); }

}  // namespace backend
