#include "backend/TavriCore.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace backend {

TavriCore::~TavriCore() {
    if (instance_ == this) instance_ = nullptr;
}

void TavriCore::Initialize() {
    if (serializerRegistered_) return;
    // The wire formats are compiled in; nothing to look up at run time.
    serializerRegistered_ = true;
}

TavriCore& TavriCore::Instance() {
    if (instance_) return *instance_;
    engine::logError("Tavri is NOT set up!!! Please drag TavriObject to the scene and fill in appId");
    auto& engine = engine::Engine::current();
    auto& object = engine.createObject("Tavri Decoy");
    auto& decoy = object.addComponent<TavriCore>(true);
    if (!instance_) instance_ = &decoy;  // its waking may be deferred
    return *instance_;
}

void TavriCore::awake() {
    auto& engine = engine::Engine::current();
    if (!instance_ || instance_ == this) {
        instance_ = this;
        engine.dontDestroyOnLoad(gameObject());
    } else if (instance_->isDecoy_) {
        engine.destroy(instance_->gameObject());
        instance_ = this;
        engine.dontDestroyOnLoad(gameObject());
    } else {
        engine.destroy(gameObject());
        return;
    }
    if (isDecoy_) return;
    SetRequestContentType(RequestContentType::MessagePack);
    OnCreated();
}

std::optional<LoginInfo> TavriCore::GetLoginInfo(const std::string& appId) { return LoginInfo(appId, 1); }

}  // namespace backend
