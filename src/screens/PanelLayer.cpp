/*
 * Finds or makes the layer that floating panels hang on, and runs delayed calls as routines of
 * that layer.
 */
#include "screens/PanelLayer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game {

PanelLayer& PanelLayer::Find() {
    auto& engine = engine::Engine::current();
    if (auto* layer = engine.findObjectOfType<PanelLayer>()) return *layer;
    // Without a layer, one goes under the canvas; without a canvas, it becomes a root object.
    auto* canvas = engine.find(kCanvas);
    auto& holder = canvas ? canvas->createChild(kName) : engine.createObject(kName);
    return holder.addComponent<PanelLayer>();
}

void PanelLayer::After(double seconds, std::function<void()> fn) { startRoutine(later(seconds, std::move(fn))); }

engine::Routine PanelLayer::later(double seconds, std::function<void()> fn) {
    co_await engine::waitRealtime(seconds);
    fn();
}

}  // namespace game
