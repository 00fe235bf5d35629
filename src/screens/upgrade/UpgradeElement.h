#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/Component.h"
#include "engine/util/Math.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct ItemData;

enum class IdType : int32_t { RestRoom = 0, Machine = 1, Ingredient = 2, Tip = 3 };

// One tile of the upgrade panel: an item of the hotel with its level, its lock and the delivery
// of a paid upgrade, which its routine counts down on the wall clock and writes when it arrives.
class UpgradeElement : public engine::Component, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr double kEffectSeconds = 0.75;
    static constexpr int kUpgradeNotification = 2;
    static constexpr double kAdCutSeconds = 1800;

    int elementID = 0;
    int id = 0;
    IdType idType = IdType::Machine;
    std::vector<int> additionalIds;
    std::vector<IdType> additionalIdTypes;
    std::vector<std::string> elementSprites;
    std::string adsName = "upgradeTime";
    std::string elementName;
    engine::Weak<engine::ui::Text> unlockText, statusText;
    engine::Weak<engine::ui::Image> elementIcon;
    engine::Weak<engine::GameObject> selection, recommmend, unlockPanel, mask, truckIcon;
    std::string upgradeEffectPrefab = "UpgradeEffect";
    int maxLevel = 0;
    float WaitTime = 0;
    double timeStamp = 0;
    bool isUnlocked = false;
    engine::Vec3 originScale{1, 1, 1};
    int starsShown = 0, levelsShown = 0;

    // A tile for `item` named after it, with its button.
    static UpgradeElement& Build(engine::GameObject& tile, const ItemData& item, IdType type, int elementID);
    static const char* KindName(IdType type);

    int MaxLevel() const { return maxLevel; }
    const std::string& ElementName() const { return elementName; }
    // The item's saved level (1 when the save has no entry).
    int Level() const;
    const ItemData* Item() const;

    void InitiateElement();
    void Select(bool active);
    void OnClick();
    void Upgrade();
    void ReduceTimeUpgrade();
    void SetAdditionalItemLevel();
    // Ends the wait at once: the delivery arrives at the tile's next frame, or at the next check
    // when the panel closes first.
    void FinishNow();

    void Handle(const Message& message) override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void onApplicationPause(bool paused) override;

private:
    engine::Routine delivery();
    engine::Routine bounce();
    void takeStamp();
    void updateStatus();

    engine::RoutineHandle delivery_;
    bool scaleTaken_ = false;
};

}  // namespace game
