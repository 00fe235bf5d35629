#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// One picture of the delivered-upgrades summary.
class UpgradeCompleteItem : public engine::Component {
public:
    engine::Weak<engine::ui::Image> itemImage;
    void InitItem(const std::string& sprite);
};

// The lobby's summary of the upgrades delivered while the player was away; it only reports (the
// delivery itself is already written) and clears each item's delivery flag.
class UpgradeCompletePanel : public engine::Component {
public:
    static constexpr const char* kPrefab = "UpgradeCompletePanel";
    static constexpr double kCloseMs = 250;

    std::string defaultSprite = "upgrade_default";
    engine::Weak<engine::GameObject> itemList;
    engine::Weak<engine::ui::Text> refreshHolder;

    // A copy of the panel on the panel layer listing `ids`.
    static UpgradeCompletePanel& Spawn(const std::vector<int>& ids);
    static UpgradeCompletePanel& Build(engine::GameObject& panel);

    void OnClickOk();
    size_t ItemCount() const;

    void onEnable() override;

private:
    void add(int id);
    engine::Task<void> closeLater();

    bool closing_ = false;
    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
