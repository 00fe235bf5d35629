#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "simulation/items/FoodBaseScriptableObject.h"

namespace engine {
class GameObject;
}

namespace game {

// A picture of an item over a guest or in a bubble. Pooled by the ProductFactory.
class HotelProduct : public engine::Component {
public:
    std::shared_ptr<const FoodBaseScriptableObject> foodBase;
    std::string prefabName;

    int FoodId() const { return foodBase ? foodBase->foodId : 0; }
    const std::vector<int>& IngredientIds() const;

    void onEnable() override;  // plays "Appear"
    int GetFoodValue() const;
    static int BoostMultiplier();
    HotelProduct* Spawn(engine::GameObject* parent) const;
    // Only while active: "Disappear", 0.2 s, under the factory, end of frame, pooled and deactivated.
    // A dispose already on its way (or done) does nothing.
    void DisposeFood();

    bool IsInPool() const { return inPool_; }
    bool IsDisposing() const { return disposing_; }

private:
    friend class ProductFactory;
    engine::Routine DisposeRoutine();
    void PlayAnim(const std::string& anim);
    bool inPool_ = false;
    bool disposing_ = false;
};

}  // namespace game
