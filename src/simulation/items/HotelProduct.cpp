/*
 * Shows an item's picture with an appear and a disappear animation. DisposeFood starts a routine
 * that plays the exit and then hands the object to ProductFactory; the disposing_ flag covers the
 * time between the request and the pooling.
 */
#include "simulation/items/HotelProduct.h"

#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/items/ItemCopy.h"
#include "simulation/LevelContext.h"
#include "simulation/items/ProductFactory.h"

namespace game {

namespace {
const std::vector<int> kNoIngredients;
constexpr double kDisappearSeconds = 0.2;
}  // namespace

const std::vector<int>& HotelProduct::IngredientIds() const {
    return foodBase ? foodBase->ingredientIds : kNoIngredients;
}

int HotelProduct::BoostMultiplier() { return LevelContext::HasBoost(BoostType::GoldEarn) ? 2 : 1; }

int HotelProduct::GetFoodValue() const { return IngredientsValue(IngredientIds(), BoostMultiplier()); }

// Objects without an animator, or whose animator lacks the named state, skip the animation.
void HotelProduct::PlayAnim(const std::string& anim) {
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasState(anim)) animator->play(anim);
}

void HotelProduct::onEnable() { PlayAnim("Appear"); }

HotelProduct* HotelProduct::Spawn(engine::GameObject* parent) const { return SpawnItemCopy(*this, parent); }

void HotelProduct::DisposeFood() {
    if (!gameObject().activeInHierarchy() || disposing_ || inPool_) return;
    // Set before the routine starts, so another call during the 0.2 s wait cannot start a second
    // one and pool the object twice.
    disposing_ = true;
    startRoutine(DisposeRoutine());
}

engine::Routine HotelProduct::DisposeRoutine() {
    PlayAnim("Disappear");
    co_await engine::waitSeconds(kDisappearSeconds);
    // Looked up after the wait, since the factory may have gone in the meantime; the object is
    // then destroyed instead of pooled.
    auto* factory = ProductFactory::TryInstance();
    if (!factory) {
        disposing_ = false;
        engine::destroy(gameObject());
        co_return;
    }
    gameObject().setParent(&factory->gameObject());
    co_await engine::endOfFrame();
    factory->DisposeFood(*this);
    disposing_ = false;
    gameObject().setActive(false);
}

}  // namespace game
