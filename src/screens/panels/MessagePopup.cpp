/*
 * Copies a registered prefab, writes the message on it and leaves each copy to end itself.
 * Enabling starts a real-time routine that destroys the object, and a tap may destroy it sooner.
 */
#include "screens/panels/MessagePopup.h"

#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

MessagePopup* MessagePopup::Spawn(const std::string& prefab, const engine::Vec3& position, const std::string& message) {
    auto& engine = engine::Engine::current();
    if (!engine.hasPrefab(prefab)) {
        engine::logError("MessagePopup: no template " + prefab);
        return nullptr;
    }
    auto& copy = engine.instantiate(prefab);
    copy.setPosition(position);
    copy.transform().rotation = 0;
    // The caller gets null for an unregistered prefab and also for a copy that carries no
    // MessagePopup.
    auto* popup = copy.getComponent<MessagePopup>();
    if (popup) popup->Init(message);
    return popup;
}

void MessagePopup::Init(const std::string& message) {
    // A text assigned beforehand is kept.
    if (!text) text = getComponent<engine::ui::Text>();
    if (auto* t = text.get()) t->setText(message);
}

void MessagePopup::onEnable() {
    if (auto* a = getComponent<engine::Animator>(); a && a->hasState("Appear")) a->play("Appear");
    timeStamp = engine::Time::time();
    startRoutine(expire());
}

engine::Routine MessagePopup::expire() {
    co_await engine::waitRealtime(kLife);
    engine::Engine::current().destroy(gameObject());
}

void MessagePopup::PointerDown() {
    // Shown at 10.0, a tap at 10.3 is ignored and one at 10.5 closes the popup.
    if (engine::Time::time() - timeStamp <= kTapGuard) return;
    timeStamp = engine::Time::time();
    engine::Engine::current().destroy(gameObject());
}

}  // namespace game
