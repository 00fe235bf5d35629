/*
 * Chooses the parent for live popups: the screen host's layer if a host exists, otherwise a root
 * object named "LivePopups", which is looked up first so later popups share it.
 */
#include "live/LiveScreenHost.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game {

namespace {
constexpr const char* kFallbackLayer = "LivePopups";
}

LiveScreenHost* LiveScreenHost::Find() { return engine::Engine::current().findObjectOfType<LiveScreenHost>(true); }

engine::GameObject& PopupParentObject() {
    if (auto* host = LiveScreenHost::Find()) return host->PopupLayer();
    auto& engine = engine::Engine::current();
    if (auto* layer = engine.find(kFallbackLayer)) return *layer;
    return engine.createObject(kFallbackLayer);
}

}  // namespace game
