/*
 * Shows one outfit at a time from the outfit table and lets the player step through the others,
 * wearing each owned one as it is reached. SetUp copies the table and starts at the worn outfit;
 * Back and Next go through browse, which moves indexSkin and has SetCurSkin redraw the picture,
 * labels and buttons. Ownership is asked of SkinDataController again at each redraw, while the
 * table stays the copy taken by SetUp. Widgets are weak references checked before use, so a
 * destroyed one just drops out of the redraw.
 */
#include "screens/level/SkinController.h"

#include <algorithm>
#include <charconv>

#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "live/VipMember.h"
#include "screens/panels/CurrencyState.h"
#include "screens/level/PlayPanelState.h"

namespace game {

namespace {

// The suffix holds the unit and also closes the colour tag that StatText opens, so a new row must
// keep its "</color>".
struct StatLine {
    const char* suffix;
    const char* key;
    const char* fallback;
};
// Rows are matched by position to arrStat and TextInfo, so reordering them would put the wrong
// unit and name on a value.
constexpr StatLine kStats[SkinController::kStatLines] = {{"% </color>", "info_skin_1", "Move speed"},
                                                         {"% </color>", "info_skin_2", "Work time"},
                                                         {"% </color>", "info_skin_3", "Coin bonus"},
                                                         {"s </color>", "info_skin_4", "Green time bonus"}};

// The shortest decimal text that reads back as the same float.
std::string shortest(float value) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the written range.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

constexpr const char* kAvailableFromKey = "outfit_available_from";

void setActive(const engine::Weak<engine::ui::Text>& label, bool active) {
    if (auto* t = label.get()) t->gameObject().setActive(active);
}

void setButton(const engine::Weak<engine::ui::Button>& button, bool shown) {
    if (auto* b = button.get()) b->gameObject().setActive(shown);
}

}  // namespace

// For an outfit with mapUplock 2 and stageUnlock 5, chapter 2 level 4 is too early, chapter 2
// level 5 is enough, and chapter 3 passes with any level id.
bool SkinController::IsAvailable(const SkinModel& skin, int latestChapter, int latestId) {
    return skin.mapUplock < latestChapter || (skin.mapUplock == latestChapter && latestId >= skin.stageUnlock);
}

std::string SkinController::StatText(size_t i, float value) {
    // An index past the table gives an empty line instead of reading beyond kStats.
    if (i >= kStatLines) return {};
    const auto& stat = kStats[i];
    return "<color=#42BF00>+" + shortest(value) + stat.suffix + engine::Localization::get().text(stat.key, stat.fallback);
}

SkinController& SkinController::Build(engine::GameObject& parent) {
    // onEnable draws through the members wired below, so the guard is made before the component is
    // added and lives until Build returns.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& o = parent.createChild("Outfit");
    auto& self = o.addComponent<SkinController>();
    engine::Weak<SkinController> weak(self);
    auto text = [&o](const char* name) {
        return engine::Weak<engine::ui::Text>(o.createChild(name).addComponent<engine::ui::Text>());
    };
    auto button = [&o, weak](const char* name, void (SkinController::*fn)()) {
        auto& b = o.createChild(name).addComponent<engine::ui::Button>();
        // The listener holds a weak reference, so a click that comes after the controller is gone
        // does nothing.
        b.addClickListener([weak, fn] {
            if (auto* s = weak.get()) (s->*fn)();
        });
        return engine::Weak<engine::ui::Button>(b);
    };
    self.imgCharacter = o.createChild("Character").addComponent<engine::ui::Image>();
    self.txtNameSkin = text("OutfitName");
    self.txtInfoSkin = text("OutfitInfo");
    self.txtStateSkin = text("OutfitState");
    self.txtStateSkin.get()->setText("Not available yet");
    for (size_t i = 0; i < kStatLines; ++i) self.TextInfo.push_back(text(("OutfitBonus" + std::to_string(i)).c_str()));
    self.lightSkin = o.createChild("Worn");
    self.lightSkin.get()->createChild("Label").addComponent<engine::ui::Text>("Owned");
    self.btnBackSkin = button("BackSkinButton", &SkinController::btnBackSkin_Onclick);
    self.btnNextSkin = button("NextSkinButton", &SkinController::btnNextSkin_Onclick);
    self.btnGetIt = button("GetItButton", &SkinController::btnGetItSkin_Onclick);
    // Stays empty when the parent has no PlayPanelState yet; the login uniform's tip is then not
    // shown.
    if (auto* panel = parent.getComponent<PlayPanelState>()) self.playPanelState = *panel;
    return self;
}

void SkinController::onEnable() { SetUp(); }

void SkinController::SetUp() {
    auto* skins = SkinDataController::TryInstance();
    // Without a table an empty SkinData is used, and SetCurSkin then returns before it touches a
    // widget.
    skinData = skins && skins->skinData ? *skins->skinData : SkinData{};
    indexSkin = skins ? skins->WornSkin() : SkinDataController::kStarterSkin;
    // SetCurSkin sets just the lines the outfit has a stat for, so all of them start hidden.
    for (auto& line : TextInfo) setActive(line, false);
    SetCurSkin(indexSkin);
}

bool SkinController::owned(int index) const {
    auto* skins = SkinDataController::TryInstance();
    return skins && skins->CheckUnlockUseSkin(index);
}

std::string SkinController::AvailableFromText(const SkinModel& skin) {
    auto* hotels = HotelDataController::Required("SkinController");
    const auto* hotel = hotels ? hotels->GetHotelDataById(skin.mapUplock) : nullptr;
    // With stageUnlock 5, mapUplock 3 and no such hotel in the table, the fallback text reads
    // "Reach level 5 of hotel 3".
    std::string text = engine::Localization::get().text(kAvailableFromKey, "Reach level {0} of {1}");
    Utils::ReplaceAll(text, "{0}", std::to_string(skin.stageUnlock));
    Utils::ReplaceAll(text, "{1}", hotel ? hotel->hotelName : "hotel " + std::to_string(skin.mapUplock));
    return text;
}

void SkinController::SetCurSkin(int index) {
    // The size is made signed before the subtraction, so an empty table gives -1 rather than a
    // huge unsigned number.
    const int last = static_cast<int>(skinData.arrSkin.size()) - 1;
    if (last < 0) return;  // no outfit table: nothing to show
    index = std::clamp(index, 0, last);
    const auto& skin = skinData.arrSkin[static_cast<size_t>(index)];
    auto* picture = imgCharacter.get();
    if (picture && static_cast<size_t>(index) < SpritesCharacter.size())
        picture->setSprite(SpritesCharacter[static_cast<size_t>(index)]);
    if (auto* b = btnBackSkin.get()) b->setInteractable(index != 0);
    if (auto* b = btnNextSkin.get()) b->setInteractable(index != last);
    auto& loc = engine::Localization::get();
    // Name keys count from 1: index 0 reads "nameSkinCharacter_1".
    if (auto* name = txtNameSkin.get()) name->setText(loc.text("nameSkinCharacter_" + std::to_string(index + 1), "Valentine Uniform"));
    auto* levels = LevelDataController::Required("SkinController");
    const auto latest = levels ? levels->GetLatestLevel() : nullptr;
    // With no latest level known, the outfit counts as not available.
    const bool available = latest && IsAvailable(skin, latest->chapter, latest->id);
    const bool isOwned = owned(index);
    // Get It needs both conditions: an outfit not available yet shows where it unlocks instead,
    // and an owned one needs no button.
    setButton(btnGetIt, available && !isOwned);
    setActive(txtStateSkin, !available);
    if (auto* state = txtStateSkin.get(); state && !available) state->setText(AvailableFromText(skin));
    if (picture) picture->material = available ? std::string() : MaterialDisable;
    setActive(txtInfoSkin, index == 0);
    if (index == 0)
        if (auto* info = txtInfoSkin.get()) info->setText(loc.text("info_skin_defaul", "A Default Uniform No Start Bonus"));
    // The three bounds allow for tables of different lengths. A stat of zero or less hides its
    // line.
    for (size_t i = 0; i < skin.arrStat.size() && i < kStatLines && i < TextInfo.size(); ++i) {
        const float value = skin.arrStat[i];
        setActive(TextInfo[i], value > 0);
        if (auto* line = TextInfo[i].get(); line && value > 0) line->setText(StatText(i, value));
    }
    if (auto* light = lightSkin.get()) light->setActive(isOwned);
}

void SkinController::browse(int step) {
    const int last = static_cast<int>(skinData.arrSkin.size()) - 1;
    if (last < 0) return;
    // Stepping past either end stays on the end outfit: with five outfits, Next at index 4 leaves
    // 4.
    indexSkin = std::clamp(indexSkin + step, 0, last);
    // An outfit not owned is only looked at; the selected one stays as it was.
    if (owned(indexSkin))
        if (auto* skins = SkinDataController::TryInstance()) skins->SetSkinSelect(indexSkin);
    SetCurSkin(indexSkin);
}

void SkinController::btnNextSkin_Onclick() { browse(1); }
void SkinController::btnBackSkin_Onclick() { browse(-1); }

void SkinController::btnGetItSkin_Onclick() {
    // Only the VIP and login uniforms have an action here; for other outfits the button does
    // nothing.
    if (indexSkin == kVipUniform) {
        auto* bar = CurrencyState::TryInstance();
        auto* popup = bar ? bar->popUpVipMember.get() : nullptr;
        if (!popup) return;
        popup->setActive(true);
        auto* vip = popup->getComponent<VipMember>();
        if (!vip) return;
        // The membership's purchase hands back here once its reward closes.
        engine::Weak<SkinController> self(this);
        // The callback runs later, so it checks that the controller still exists and asks for
        // ownership again before selecting the uniform. The redraw follows either way, and removes
        // the Get It button once the uniform is owned.
        vip->SetInSelectPlay([self] {
            auto* s = self.get();
            if (!s) return;
            if (s->owned(kVipUniform))
                if (auto* skins = SkinDataController::TryInstance()) skins->SetSkinSelect(kVipUniform);
            s->SetCurSkin(kVipUniform);
        });
    } else if (indexSkin == kLoginUniform) {
        if (auto* panel = playPanelState.get()) panel->ShowTipGetSkin();
    }
}

}  // namespace game
