/*
 * Builds and fills the popup that lists delivered upgrades, then closes it after its exit
 * animation. Spawn makes the panel on the panel layer, from the prefab or by hand through Build,
 * and adds one entry per id. Adding an entry also clears that item's delivery flag, so showing the
 * panel changes stored state.
 */
#include "screens/upgrade/UpgradeCompletePanel.h"

#include "data/DataController.h"
#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/UpgradeDelivery.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/PanelLayer.h"

namespace game {

void UpgradeCompleteItem::InitItem(const std::string& sprite) {
    if (auto* image = itemImage.get()) image->setSprite(sprite);
}

UpgradeCompletePanel& UpgradeCompletePanel::Build(engine::GameObject& panel) {
    auto& title = panel.createChild("Title").addComponent<engine::ui::Text>(
        engine::Localization::get().text("upgrade_complete", "Upgrades delivered"));
    auto& list = panel.createChild("ItemList");
    auto& ok = panel.createChild("OkButton").addComponent<engine::ui::Button>();
    // Holds back the component's wake-up until the end of this function, when its list and title
    // are set.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = panel.addComponent<UpgradeCompletePanel>();
    self.itemList = list;
    self.refreshHolder = title;
    engine::Weak<UpgradeCompletePanel> weak(self);
    ok.addClickListener([weak] { if (auto* p = weak.get()) p->OnClickOk(); });
    return self;
}

UpgradeCompletePanel& UpgradeCompletePanel::Spawn(const std::vector<int>& ids) {
    auto& layer = PanelLayer::Find().gameObject();
    auto& engine = engine::Engine::current();
    auto& object = engine.hasPrefab(kPrefab) ? engine.instantiate(kPrefab, &layer) : layer.createChild(kPrefab);
    auto* panel = object.getComponent<UpgradeCompletePanel>();
    // Also covers a prefab that lacks the component: the parts are then built inside the instance.
    if (!panel) panel = &Build(object);
    for (int id : ids) panel->add(id);
    return *panel;
}

void UpgradeCompletePanel::add(int id) {
    auto* list = itemList.get();
    // Without a list nothing is shown, so the item's delivery flag stays set too.
    if (!list) return;
    auto* hotels = HotelDataController::Required("UpgradeCompletePanel");
    const auto* item = hotels ? hotels->GetItemDataById(id) : nullptr;
    auto* data = DataController::Required("UpgradeCompletePanel");
    const auto* state = data && data->HasGameData() ? data->gameData().GetItem(id) : nullptr;
    // An item with no saved state counts as level 1.
    const int level = state ? state->level : 1;
    auto& entry = list->createChild(item && !item->name.empty() ? item->name : "Item " + std::to_string(id));
    auto& picture = entry.addComponent<UpgradeCompleteItem>();
    picture.itemImage = entry.createChild("Image").addComponent<engine::ui::Image>();
    // The picture of the item at its saved level, as its upgrade tile shows it.
    picture.InitItem(item ? std::to_string(id) + "_" + std::to_string(level) : defaultSprite);
    entry.addComponent<engine::ui::Text>("level " + std::to_string(level));
    UpgradeDelivery::SetFlag(id, false);
}

size_t UpgradeCompletePanel::ItemCount() const {
    auto* list = itemList.get();
    return list ? list->childCount() : 0;
}

void UpgradeCompletePanel::onEnable() {
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasState("Appear")) animator->play("Appear");
}

void UpgradeCompletePanel::OnClickOk() {
    // A second tap during the exit animation must not start another close.
    if (closing_) return;
    closing_ = true;
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasState("Disappear"))
        animator->play("Disappear");
    tasks_.push_back(closeLater());
}

engine::Task<void> UpgradeCompletePanel::closeLater() {
    // The panel may be destroyed by something else during the 250 ms wait, so it is looked up
    // again before it is destroyed.
    engine::Weak<UpgradeCompletePanel> self(this);
    co_await engine::delay(kCloseMs);
    if (auto* panel = self.get()) engine::Engine::current().destroy(panel->gameObject());
}

}  // namespace game
