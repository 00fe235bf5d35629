/*
 * Gives buttons placed inside tutorials the effect of the real buttons, by looking up the live
 * screen object and calling its own handler. Nothing is cached, so a tap works on whatever screen
 * exists at that moment, and a missing target leaves the tap without effect. Two actions outlast
 * the tap: the map swipe polls until the map screen exists, and the prop flight ends in a tween
 * callback. Both hold weak references, because the button or the prop may be gone by then.
 */
#include "screens/tutorial/TutorialClickButton.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Tweens.h"
#include "screens/panels/CurrencyState.h"
#include "screens/shop/ItemSpin.h"
#include "screens/lobby/LobbyState.h"
#include "screens/shop/LuckyWheel.h"
#include "screens/panels/RewardPanel.h"
#include "screens/level/SecondChanceState.h"
#include "screens/map/SelectHotelElement.h"
#include "screens/map/SelectHotelState.h"

namespace game {

namespace {
LobbyState* lobby() { return engine::Engine::current().findObjectOfType<LobbyState>(); }

// Falls back to an empty object of the same name when the prefab is not registered, so callers can
// rely on the reference and the timing stays the same.
engine::GameObject& make(const std::string& prefab) {
    auto& engine = engine::Engine::current();
    return engine.hasPrefab(prefab) ? engine.instantiate(prefab) : engine.createObject(prefab);
}
}  // namespace

void TutorialClickButton::OnReturnMain() {
    if (auto* l = lobby()) l->OnCloseAllSubState();
}
void TutorialClickButton::OnClickMission() {
    if (auto* l = lobby()) l->OnClickDailyMission();
}
void TutorialClickButton::OnClickMarket() {
    if (auto* l = lobby()) l->OnClickMarket();
}
void TutorialClickButton::OnClickMap() {
    if (auto* l = lobby()) l->OnClickChangeWorld();
}
void TutorialClickButton::OnClickShop() {
    if (auto* bar = CurrencyState::TryInstance()) bar->OnClickShop();
}
void TutorialClickButton::OnClickLuckyWheel() {
    if (auto* tile = engine::Engine::current().findObjectOfType<ItemSpin>()) tile->btnFreeSpin_Onclick();
}
void TutorialClickButton::OnClickSpinWheel() {
    if (auto* wheel = engine::Engine::current().findObjectOfType<LuckyWheel>()) wheel->btnFreeSpin_Onclick();
}

void TutorialClickButton::OnClaimReward() {
    auto* panel = engine::Engine::current().findObjectOfType<RewardPanel>();
    if (!panel) {
        engine::logError("TutorialClickButton: no reward panel in the scene");
        return;
    }
    // A std::exception thrown by the panel's claim code is logged and stops here instead of
    // leaving the tap handler.
    try {
        panel->OnClickReceiveReward();
    } catch (const std::exception& e) {
        engine::logError(std::string("TutorialClickButton: ") + e.what());
    }
}

void TutorialClickButton::OnClickClaimGoldWorldMap() {
    auto* map = engine::Engine::current().findObjectOfType<SelectHotelState>();
    auto* tile = map ? map->gameObject().getComponentInChildren<SelectHotelElement>() : nullptr;
    if (tile) tile->OnClickBonusCoin();
}

// Only 1 means left to right; 0, -1 or another number swipes the other way.
void TutorialClickButton::SwipeMap(int leftToRight) { tasks_.push_back(swipeWhenShown(leftToRight == 1)); }

engine::Task<void> TutorialClickButton::swipeWhenShown(bool leftToRight) {
    engine::Weak<TutorialClickButton> self(this);
    co_await engine::delay(kSwipeFirstMs);
    // First look after 800 ms, then one every 100 ms: a map that appears at 850 ms is swiped at
    // about 900 ms. There is no time limit; the loop ends with the one swipe or with this
    // component.
    while (self.get()) {
        if (auto* map = engine::Engine::current().findObjectOfType<SelectHotelState>()) {
            map->SwipeMap(leftToRight);
            co_return;
        }
        co_await engine::delay(kSwipePollMs);
    }
}

// Null when the owning screen or its icon is gone. LuckyWheel aims at the gem icon of the currency
// bar, the others at lobby objects.
engine::GameObject* TutorialClickButton::featureTarget() const {
    auto* l = lobby();
    auto* bar = CurrencyState::TryInstance();
    switch (featureType) {
        case FeatureType::Mission: return l ? l->missionIcon.get() : nullptr;
        case FeatureType::Market: return l ? l->marketIcon.get() : nullptr;
        case FeatureType::Map: return l ? l->switchWorldBtn.get() : nullptr;
        case FeatureType::DressRoom: return l ? l->switchDressRoomBtn.get() : nullptr;
        case FeatureType::LuckyWheel: return bar ? bar->gemIcon.get() : nullptr;
    }
    return nullptr;
}

void TutorialClickButton::SpawnPropAndMove() {
    if (hasClicked) return;
    // Set before the prop is made, so further taps cannot launch a second one.
    hasClicked = true;
    auto* from = spawnPosTransform.get();
    auto& prop = make(_prop);
    engine::Vec3 start = from ? from->position() : gameObject().position();
    start.z = 0;
    prop.setPosition(start);
    prop.transform().rotation = 0;
    auto* target = featureTarget();
    const engine::Vec3 to = target ? target->position() : engine::Vec3{};
    engine::Weak<engine::GameObject> flying(prop);
    const std::string particle = clickParticle;
    // Unscaled time keeps the prop flying while a tutorial step holds the time scale at 0. The
    // callback captures copies of the end point and the particle name, not this component, which
    // may be destroyed during the flight.
    engine::Tweens::get()
        .move(prop, to, kPropSeconds)
        ->setEase(engine::Ease::InCubic)
        .setUnscaled()
        .onComplete([flying, to, particle] {
            auto& engine = engine::Engine::current();
            auto& burst = make(particle);
            burst.setPosition(to);
            engine.destroy(burst, kParticleSeconds);
            if (auto* p = flying.get()) engine.destroy(*p);
        });
}

void SecondChanceTutorial::OnClickSecondChance() {
    if (auto* screen = engine::Engine::current().findObjectOfType<SecondChanceState>()) screen->OnClickBuy();
}

}  // namespace game
