#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// One slot of an unlock notice: the picture, the name and the effect over it.
class UnlockFeatureItem : public engine::Component {
public:
    engine::Weak<engine::ui::Image> itemImage;
    engine::Weak<engine::ui::Text> itemName;
    engine::Weak<engine::GameObject> effect;
};

// The lobby's notice of newly unlocked station items or a new booster, a copy of the lobby's
// template on the panel layer. Continue flies each picture to the button that leads to it
// (upgrade or Play) and closes the notice.
class UnlockFeaturePanel : public engine::Component {
public:
    static constexpr const char* kPrefab = "UnlockFeaturePanel";
    static constexpr size_t kLayouts = 4;  // layouts built for 1 .. kLayouts items; more are added on demand
    static constexpr double kEffectWait = 0.35;
    static constexpr double kFlySeconds = 1, kFlyGap = 0.25, kClickSeconds = 1;
    static constexpr double kCloseMsPerItem = 250, kCloseMs = 750, kDestroyMs = 100;

    std::function<void()> onClose;
    std::string defaultSprite = "upgrade_default";
    engine::Weak<engine::GameObject> itemPositions;
    engine::Weak<engine::ui::Text> title, unlockDescription;
    engine::Weak<engine::GameObject> target;
    std::vector<std::string> itemSprites;
    bool hasClick = false;
    std::vector<engine::Weak<UnlockFeatureItem>> items;

    static UnlockFeaturePanel& Spawn(const std::vector<int>& itemIds, engine::GameObject* target);
    static UnlockFeaturePanel& Spawn(int boostType, engine::GameObject* target);
    static UnlockFeaturePanel& Build(engine::GameObject& panel);

    void Init(const std::vector<int>& itemIds, engine::GameObject* target);
    void Init(int boostType, engine::GameObject* target);
    // The picture of an item as its upgrade tile shows it at level 1; defaultSprite when the
    // upgrade lists have no tile for it.
    std::string GetItemSprite(int id) const;
    // Whether the upgrade lists have a tile for the item.
    static bool Upgradable(int itemId);
    engine::Task<void> OnClickContinue();

    void start() override;

private:
    static UnlockFeaturePanel& spawnPanel();
    void useLayout(size_t count);
    engine::Routine showEffects();
    engine::Task<void> continueLater();

    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
