/*
 * Builds and fills the panel for a locked feature. Build creates the labels, the picture and two
 * buttons once; Init must then run for a feature to fill them from the localization and the level
 * table. The two click handlers differ only in the destination they leave in closeTo_, which the
 * CloseTo override reports to the base screen.
 */
#include "screens/lobby/LockFeaturePanel.h"

#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ScreenMachines.h"

namespace game {

namespace {
constexpr int kFeatureHotel = 1;
constexpr const char* kUnlockAfterWinsKey = "unlock_after_wins";
}  // namespace

int FeatureUnlockLevelNumber(FeatureType feature) { return FeatureOpensAt(feature); }

std::string UnlockAfterWinsText(int wins) {
    std::string text = engine::Localization::get().text(kUnlockAfterWinsKey, "Opens after {0} levels won");
    Utils::ReplaceAll(text, "{0}", std::to_string(wins));
    return text;
}

LockFeaturePanel& LockFeaturePanel::Build(engine::GameObject& state) {
    // Declared first, so it stays in force until Build returns and covers every child created
    // below.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<LockFeaturePanel>();
    self.SetCloseDelayMs(kCloseMs);
    self.title = state.createChild("Title").addComponent<engine::ui::Text>();
    self.description = state.createChild("Description").addComponent<engine::ui::Text>();
    self.unlockImage = state.createChild("UnlockImage").addComponent<engine::ui::Image>();
    // The click handlers hold the panel weakly, so a click after it is gone does nothing.
    engine::Weak<LockFeaturePanel> weak(self);
    auto button = [&](const char* name, void (LockFeaturePanel::*fn)()) -> engine::GameObject& {
        auto& o = state.createChild(name);
        o.addComponent<engine::ui::Image>();
        o.addComponent<engine::ui::Button>().addClickListener([weak, fn] { if (auto* p = weak.get()) (p->*fn)(); });
        return o;
    };
    self.buttonGotoUnlock = button("GoButton", &LockFeaturePanel::OnClickGo);
    button("CloseButton", &LockFeaturePanel::OnClickClose);
    return self;
}

// Null when the level table is unavailable or has no such level; Init copes with both.
std::shared_ptr<LevelData> LockFeaturePanel::GetFeatureUnlockLevel(FeatureType featureType) {
    auto* levels = LevelDataController::Required("LockFeaturePanel");
    return levels ? levels->GetLevelData(kFeatureHotel, FeatureUnlockLevelNumber(featureType)) : nullptr;
}

void LockFeaturePanel::Init(FeatureType featureType) {
    if (auto* go = buttonGotoUnlock.get()) go->setActive(true);
    const auto index = static_cast<size_t>(featureType);
    auto& loc = engine::Localization::get();
    // A feature value of 5 or more has no entry in the arrays: the name stays empty and the
    // picture keeps its previous sprite.
    const std::string name = index < featureName.size() ? featureName[index] : std::string();
    if (auto* label = title.get()) label->setText(loc.text(name, name));
    const auto level = GetFeatureUnlockLevel(featureType);
    std::string text = loc.text(kDescriptionKey, "");
    // Without a level record the text falls back to hotel 1 and the gate's own number, so both
    // placeholders still get filled.
    Utils::ReplaceAll(text, "{0}", std::to_string(level ? level->chapter : kFeatureHotel));
    Utils::ReplaceAll(text, "{1}", std::to_string(level ? level->id : FeatureUnlockLevelNumber(featureType)));
    if (auto* label = description.get()) label->setText(text);
    if (auto* image = unlockImage.get(); image && index < featureSprites.size()) image->setSprite(featureSprites[index]);
}

void LockFeaturePanel::OnClickGo() {
    if (IsClosing()) return;
    // Set before Close() so that CloseTo() already gives the play panel. The guard above keeps a
    // second click during closing from changing the destination.
    closeTo_ = screens::PlayPanelState;
    Close();
}

void LockFeaturePanel::OnClickClose() {
    if (IsClosing()) return;
    // closeTo_ outlives a showing, so a play panel destination left by an earlier Go has to be
    // dropped here.
    closeTo_.clear();
    Close();
}

}  // namespace game
