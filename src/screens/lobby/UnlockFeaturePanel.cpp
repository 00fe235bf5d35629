/*
 * Announces newly unlocked items or a booster, then flies their pictures to a target when the
 * player continues. Spawn gets a panel from the prefab or builds one, and Init picks the layout
 * with the right number of slots and fills items and itemSprites, which share their indexes. The
 * start routine reveals the slot effects after a short wait. OnClickContinue launches the
 * pictures, waits for them to land, calls onClose and destroys the panel.
 */
#include "screens/lobby/UnlockFeaturePanel.h"

#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/PanelLayer.h"
#include "screens/ScreenState.h"
#include "services/analytics/APIController.h"

namespace game {

namespace {

constexpr int kFunnelHotel = 1;
constexpr const char* kPropName = "UnlockProp";
constexpr const char* kClickName = "UnlockClick";

struct FunnelAt {
    int level;
    FunnelType step;
};
// These steps are logged only in the chapter kFunnelHotel and on an exact level match: level 7
// logs Booster_speed, level 8 logs nothing.
constexpr FunnelAt kFunnels[] = {{3, FunnelType::Gimbap_Tip_coin},
                                 {7, FunnelType::Booster_speed},
                                 {9, FunnelType::Black_Noodles},
                                 {10, FunnelType::Yummy_Candy}};

// Without the prefab the caller gets a plain object of the same name, so it has to add whatever
// components it needs.
engine::GameObject& makeFrom(const char* prefab, engine::GameObject* parent) {
    auto& engine = engine::Engine::current();
    if (engine.hasPrefab(prefab)) return engine.instantiate(prefab, parent);
    return parent ? parent->createChild(prefab) : engine.createObject(prefab);
}

// The layout starts hidden and becomes the last child of positions. useLayout finds layouts by
// position, so the one with n slots must be child n - 1.
void buildLayout(engine::GameObject& positions, size_t count) {
    auto& layout = positions.createChild("Layout" + std::to_string(count));
    layout.setActive(false);
    for (size_t i = 0; i < count; ++i) {
        auto& slot = layout.createChild("Item" + std::to_string(i + 1));
        auto& item = slot.addComponent<UnlockFeatureItem>();
        item.itemImage = slot.createChild("Image").addComponent<engine::ui::Image>();
        item.itemName = slot.createChild("Name").addComponent<engine::ui::Text>();
        item.effect = slot.createChild("Effect");
    }
}

}  // namespace

UnlockFeaturePanel& UnlockFeaturePanel::Build(engine::GameObject& panel) {
    auto& titleText = panel.createChild("Title").addComponent<engine::ui::Text>();
    auto& descriptionText = panel.createChild("Description").addComponent<engine::ui::Text>();
    auto& positions = panel.createChild("ItemPositions");
    for (size_t n = 1; n <= kLayouts; ++n) buildLayout(positions, n);
    auto& button = panel.createChild("ContinueButton");
    button.addComponent<engine::ui::Image>();
    auto& click = button.addComponent<engine::ui::Button>();
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = panel.addComponent<UnlockFeaturePanel>();
    self.title = titleText;
    self.unlockDescription = descriptionText;
    self.itemPositions = positions;
    engine::Weak<UnlockFeaturePanel> weak(self);
    // The listener holds the panel weakly, so a click after its destruction does nothing. The
    // returned task is kept in tasks_ rather than dropped when the listener returns.
    click.addClickListener([weak] {
        if (auto* p = weak.get()) p->tasks_.push_back(p->OnClickContinue());
    });
    return self;
}

// A prefab that already carries the component is used as it is; an object without it gets its
// whole layout from Build.
UnlockFeaturePanel& UnlockFeaturePanel::spawnPanel() {
    auto& object = makeFrom(kPrefab, &PanelLayer::Find().gameObject());
    auto* panel = object.getComponent<UnlockFeaturePanel>();
    return panel ? *panel : Build(object);
}

UnlockFeaturePanel& UnlockFeaturePanel::Spawn(const std::vector<int>& itemIds, engine::GameObject* target) {
    auto& panel = spawnPanel();
    panel.Init(itemIds, target);
    return panel;
}

UnlockFeaturePanel& UnlockFeaturePanel::Spawn(int boostType, engine::GameObject* target) {
    auto& panel = spawnPanel();
    panel.Init(boostType, target);
    return panel;
}

// Shows the layout for count slots and collects its items. Missing layouts are appended first:
// with four present, a count of 6 adds those for 5 and 6 and activates child 5. With a count of 0
// or no positions object, items ends up empty and the layouts are left as they were.
void UnlockFeaturePanel::useLayout(size_t count) {
    items.clear();
    auto* positions = itemPositions.get();
    if (!positions || count == 0) return;
    while (positions->childCount() < count) buildLayout(*positions, positions->childCount() + 1);
    for (size_t i = 0; i < positions->childCount(); ++i) positions->child(i).setActive(i == count - 1);
    auto& layout = positions->child(count - 1);
    for (size_t i = 0; i < layout.childCount(); ++i)
        if (auto* item = layout.child(i).getComponent<UnlockFeatureItem>()) items.emplace_back(*item);
}

void UnlockFeaturePanel::Init(const std::vector<int>& itemIds, engine::GameObject* targetObject) {
    auto& loc = engine::Localization::get();
    if (auto* label = title.get()) label->setText(loc.text("new_item_unlock", "New item unlocked"));
    useLayout(itemIds.size());
    // Each id gets an entry up front, so itemSprites matches the ids in length even when fewer
    // slots are found.
    itemSprites.assign(itemIds.size(), defaultSprite);
    auto* hotels = HotelDataController::Required("UnlockFeaturePanel");
    for (size_t i = 0; i < itemIds.size() && i < items.size(); ++i) {
        itemSprites[i] = GetItemSprite(itemIds[i]);
        auto* item = items[i].get();
        if (!item) continue;
        if (auto* image = item->itemImage.get()) image->setSprite(itemSprites[i]);
        const auto* data = hotels ? hotels->GetItemDataById(itemIds[i]) : nullptr;
        // Item 2001 of hotel 2 looks up "name_2_2001"; an item with no data uses hotel 0, as in
        // "name_0_2001".
        std::string key = "name_" + std::to_string(data ? data->hotelId : 0) + "_" + std::to_string(itemIds[i]);
        if (auto* name = item->itemName.get()) name->setText(loc.text(key));
    }
    if (auto* label = unlockDescription.get()) label->setText("");
    target = targetObject ? engine::Weak<engine::GameObject>(*targetObject) : engine::Weak<engine::GameObject>();
    auto* levels = LevelDataController::Required("UnlockFeaturePanel");
    const auto* level = levels && levels->currentLevel ? levels->currentLevel.get() : nullptr;
    if (!level || level->chapter != kFunnelHotel) return;
    for (const auto& funnel : kFunnels)
        if (funnel.level == level->id)
            if (auto* api = APIController::TryInstance()) api->LogFunnel(funnel.step, true);
}

void UnlockFeaturePanel::Init(int boostType, engine::GameObject* targetObject) {
    auto& loc = engine::Localization::get();
    if (auto* label = title.get()) label->setText(loc.text("new_booster_unlock", "New booster unlocked"));
    useLayout(1);
    itemSprites = {Utils::GetSpriteItem(boostType)};
    // items is empty when the panel has no positions object, so the first slot can't be taken for
    // granted.
    if (!items.empty())
        if (auto* item = items[0].get()) {
            if (auto* image = item->itemImage.get()) image->setSprite(itemSprites[0]);
            if (auto* name = item->itemName.get()) name->setText(Utils::GetNameBoost(boostType));
        }
    if (auto* label = unlockDescription.get()) label->setText(loc.text("boost_" + std::to_string(boostType), ""));
    target = targetObject ? engine::Weak<engine::GameObject>(*targetObject) : engine::Weak<engine::GameObject>();
}

// Searches each hotel's rooms, machines, ingredients and tip data, skipping null entries. Without
// hotel data the answer is false, which makes GetItemSprite fall back to defaultSprite.
bool UnlockFeaturePanel::Upgradable(int itemId) {
    // The upgrade lists hold every room, machine and ingredient of a hotel's table and its tips.
    auto* hotels = HotelDataController::Required("UnlockFeaturePanel");
    if (!hotels) return false;
    for (const auto& hotel : hotels->hotelsData) {
        if (!hotel) continue;
        for (const auto& room : hotel->rooms)
            if (room && room->id == itemId) return true;
        for (const auto& machine : hotel->machines)
            if (machine && machine->id == itemId) return true;
        for (const auto& ingredient : hotel->ingredients)
            if (ingredient && ingredient->id == itemId) return true;
        if (hotel->tipData && hotel->tipData->id == itemId) return true;
    }
    return false;
}

// An item found in the lists, say 2001, gives "2001_1".
std::string UnlockFeaturePanel::GetItemSprite(int id) const {
    return Upgradable(id) ? std::to_string(id) + "_1" : defaultSprite;
}

void UnlockFeaturePanel::start() { startRoutine(showEffects()); }

// The effects stay hidden for 0.35 s of real time, so a paused or slowed game doesn't delay them.
// The slots are looked up again at each step, as they may be gone after the wait.
engine::Routine UnlockFeaturePanel::showEffects() {
    auto setEffects = [this](bool shown) {
        for (auto& item : items)
            if (auto* slot = item.get())
                if (auto* effect = slot->effect.get()) effect->setActive(shown);
    };
    setEffects(false);
    co_await engine::waitRealtime(kEffectWait);
    setEffects(true);
}

engine::Task<void> UnlockFeaturePanel::OnClickContinue() {
    // The flag is set before the first suspension, so a second tap ends here and can't launch the
    // pictures twice.
    if (hasClick) co_return;
    hasClick = true;
    co_await continueLater();
}

engine::Task<void> UnlockFeaturePanel::continueLater() {
    engine::Weak<UnlockFeaturePanel> self(this);
    auto& engine = engine::Engine::current();
    // The position is read once, so all pictures fly to the same point even if the target moves or
    // goes away. With no target they fly to a default Vec3.
    const engine::Vec3 to = target.get() ? target.get()->position() : engine::Vec3{};
    for (size_t i = 0; i < items.size(); ++i) {
        auto* slot = items[i].get();
        if (!slot) continue;
        if (auto* effect = slot->effect.get()) effect->setActive(false);
        // The prop gets no parent, so it isn't tied to the panel and destroying the panel doesn't
        // take it along.
        auto& prop = makeFrom(kPropName, nullptr);
        auto from = slot->gameObject().position();
        from.z = 0;
        prop.setPosition(from);
        if (i < itemSprites.size()) prop.addComponent<engine::ui::Image>().setSprite(itemSprites[i]);
        engine::Weak<engine::GameObject> flying(prop);
        engine::Tweens::get()
            .move(prop, to, kFlySeconds)
            ->setDelay(kFlyGap * static_cast<double>(i))
            .setEase(engine::Ease::InCubic)
            .setUnscaled()
            .onComplete([flying, to] {
                // This callback uses only the captured copies and never the panel, which may be
                // gone by the time it runs.
                auto& e = engine::Engine::current();
                if (auto* p = flying.get()) e.destroy(*p);
                auto& burst = makeFrom(kClickName, nullptr);
                burst.setPosition(to);
                e.destroy(burst, kClickSeconds);
            });
    }
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasState(ScreenState::kDisappear))
        animator->play(ScreenState::kDisappear);
    // The wait matches the last landing. With three items the last picture starts at 0.5 s and
    // lands at 1.5 s, and the delay is 3 * 250 + 750 = 1500 ms. Changing kFlySeconds or kFlyGap
    // means changing these constants too.
    co_await engine::delay(static_cast<double>(items.size()) * kCloseMsPerItem + kCloseMs);
    auto* panel = self.get();
    if (!panel) co_return;
    if (panel->onClose) panel->onClose();
    co_await engine::delay(kDestroyMs);
    // The panel is looked up again because onClose or anything during the second wait may have
    // destroyed it.
    if (auto* p = self.get()) engine.destroy(p->gameObject());
}

}  // namespace game
