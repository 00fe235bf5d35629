/*
 * Runs the dress room: a preview figure, a price tag, a switch between the male and female sets,
 * and a grid of look tiles. isFemale is the state that everything turns on, since it selects the
 * names, the sprites, the owned list and the worn look. OnShow and OnClickGender set it and then
 * refill the tiles through fillTiles. Tiles call back into TestSkin, SetWornLook and RefeshItem,
 * and RefeshItem brings tiles, clerks, preview and order up to date. Closing is a task that waits
 * before it switches the machine's state.
 */
#include "screens/shop/ChangeCharactersPanel.h"

#include "data/DataController.h"
#include "data/tables/SkinDataController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/shop/BoxCharactersSelect.h"
#include "screens/panels/CurrencyState.h"
#include "screens/lobby/LobbyState.h"
#include "screens/ScreenMachines.h"
#include "simulation/clerk/AssistantCharacter.h"

namespace game {

namespace {
constexpr int kRows = 3;
constexpr const char* kLookKeyPrefix = "look_";
}

// Each id equals its position in the list, and must: LookName and TestSkin index the skin names by
// id, while fillTiles picks sprites by tile position.
const std::vector<ChangeCharactersPanel::Look>& ChangeCharactersPanel::Looks() {
    static const std::vector<Look> looks{{0, 40}, {1, 40}, {2, 0}, {3, 60}, {4, 60}, {5, 80}, {6, 100}, {7, 120}};
    return looks;
}

ChangeCharactersPanel& ChangeCharactersPanel::Build(engine::GameObject& state) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<ChangeCharactersPanel>();
    engine::Weak<ChangeCharactersPanel> weak(self);
    for (const auto& look : Looks()) {
        const auto id = std::to_string(look.id);
        self.skinsMales.push_back("male_" + id);
        self.skinsFemales.push_back("female_" + id);
        self.skinsMalesSprite.push_back("tile_male_" + id);
        self.skinsFemalesSprite.push_back("tile_female_" + id);
    }
    auto& preview = state.createChild("Preview");
    auto& skeleton = preview.addComponent<engine::SkeletonAnimation>();
    self.skeletonGraphic = skeleton;
    self.previewName = preview.createChild("Look").addComponent<engine::ui::Text>();
    auto& price = state.createChild("Price");
    price.createChild("Label").addComponent<engine::ui::Text>();
    self.imgPrice = price;
    auto& gender = state.createChild("GenderButton");
    self.ImageGender = gender.addComponent<engine::ui::Image>();
    gender.addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* p = weak.get()) p->OnClickGender();
    });
    auto& content = state.createChild("Content");
    self.content = content;
    for (int r = 0; r < kRows; ++r) self.rowChar.emplace_back(content.createChild("Row" + std::to_string(r)));
    const auto& looks = Looks();
    // Nine cells for eight looks: cells 0 to 7 get a look and cell 8 a placeholder. Cell 4 goes to
    // row 4 / 3 = 1.
    for (int i = 0; i < kRows * kRowSize; ++i) {
        const bool look = static_cast<size_t>(i) < looks.size();
        auto& tile = BoxCharactersSelect::Build(*self.rowChar[static_cast<size_t>(i / kRowSize)].get(),
                                                "Look" + std::to_string(i + 1),
                                                look ? looks[static_cast<size_t>(i)].id : BoxCharactersSelect::kPlaceholder,
                                                look ? looks[static_cast<size_t>(i)].price : 0);
        tile.charactersPanel = self;
        self.SetChar.emplace_back(tile);
    }
    state.createChild("CloseButton").addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* p = weak.get()) p->OnClickClose();
    });
    return self;
}

void ChangeCharactersPanel::awake() {
    if (auto* l = engine::Engine::current().findObjectOfType<LobbyState>(true)) lobby = *l;
}

// SetWornLook and OwnedLooks switch on the same flag, so the three agree about the set on show.
// Without the skin controller the default skin counts as worn.
int ChangeCharactersPanel::WornLook() const {
    auto* skins = SkinDataController::Required("ChangeCharactersPanel");
    if (!skins) return SkinDataController::kDefaultSkin;
    return isFemale ? skins->SkinFemaleSelect() : skins->SkinMaleSelect();
}

void ChangeCharactersPanel::SetWornLook(int id) {
    auto* skins = SkinDataController::Required("ChangeCharactersPanel");
    if (!skins) return;
    if (isFemale) skins->SetSkinFemaleSelect(id);
    else skins->SetSkinMaleSelect(id);
}

// Points into the game record itself, so a tile that marks a look as owned changes that record
// directly. Null means that no game data is loaded, and the tiles treat it as owning nothing.
std::vector<int>* ChangeCharactersPanel::OwnedLooks() const {
    auto* data = DataController::Required("ChangeCharactersPanel");
    if (!data || !data->HasGameData()) return nullptr;
    auto& record = data->gameData();
    return isFemale ? &record.skinsFemaleUnlock : &record.skinsMaleUnlock;
}

void ChangeCharactersPanel::OnShow() {
    leaving_ = false;
    // Set before WornLook and fillTiles, which both depend on it; each show starts with the male
    // set.
    isFemale = false;
    TestSkin(WornLook(), 0);
    if (auto* image = ImageGender.get()) image->setSprite(genderSprites[1]);
    if (auto* price = imgPrice.get()) price->setActive(false);
    fillTiles();
}

void ChangeCharactersPanel::fillTiles() {
    const auto& sprites = isFemale ? skinsFemalesSprite : skinsMalesSprite;
    // A tile beyond the sprites is asked to hide, but a placeholder overrides that in
    // SetStatusObject.
    for (size_t i = 0; i < SetChar.size(); ++i)
        if (auto* tile = SetChar[i].get()) tile->SetStatusObject(i < sprites.size(), i < sprites.size() ? sprites[i] : "", static_cast<int>(i));
    // Comes last because the sort reads the isUnlock flags that SetStatusObject has just
    // refreshed.
    sortTiles();
}

// Owned tiles first, then the others, each group in tile order; three to a row.
void ChangeCharactersPanel::sortTiles() {
    // With looks 2 and 5 owned the order is 2, 5, 0, 1, 3, 4, 6, 7 and then the placeholder, which
    // counts as not owned.
    std::vector<BoxCharactersSelect*> sorted;
    for (bool owned : {true, false})
        for (auto& weak : SetChar)
            if (auto* tile = weak.get(); tile && tile->isUnlock == owned) sorted.push_back(tile);
    // Takes the tiles out of their rows first, so that each row is refilled in sorted order rather
    // than around tiles left from the last layout.
    for (auto* tile : sorted) tile->gameObject().setParent(&gameObject());
    for (size_t i = 0; i < sorted.size(); ++i) {
        const size_t row = i / kRowSize;
        if (row < rowChar.size())
            if (auto* r = rowChar[row].get()) sorted[i]->gameObject().setParent(r);
    }
}

void ChangeCharactersPanel::OnClickGender() {
    // Once the close has begun the set stays as it is.
    if (leaving_) return;
    isFemale = !isFemale;
    if (auto* image = ImageGender.get()) image->setSprite(genderSprites[isFemale ? 0 : 1]);
    fillTiles();
    TestSkin(WornLook(), 0);
}

std::string ChangeCharactersPanel::LookName(int idSkin) const {
    const auto& looks = isFemale ? skinsFemales : skinsMales;
    // Stands in when the id is out of range or the text is not found: id 2 gives "Look 3".
    const std::string fallback = "Look " + std::to_string(idSkin + 1);
    if (idSkin < 0 || static_cast<size_t>(idSkin) >= looks.size()) return fallback;
    return engine::Localization::get().text(kLookKeyPrefix + looks[static_cast<size_t>(idSkin)], fallback);
}

void ChangeCharactersPanel::TestSkin(int indexSkin, int price) {
    const auto& looks = isFemale ? skinsFemales : skinsMales;
    // An id outside the names, such as the placeholder's 999, keeps the current preview; the price
    // tag below is still updated.
    if (indexSkin >= 0 && static_cast<size_t>(indexSkin) < looks.size()) {
        const auto& name = looks[static_cast<size_t>(indexSkin)];
        if (auto* skeleton = skeletonGraphic.get()) skeleton->setSkin(name);
        if (auto* label = previewName.get()) label->setText(LookName(indexSkin));
    }
    auto* tag = imgPrice.get();
    if (!tag) return;
    tag->setActive(price != 0);
    if (price != 0 && tag->childCount() > 0)
        if (auto* label = tag->child(0).getComponent<engine::ui::Text>()) label->setText(std::to_string(price) + " gems");
}

void ChangeCharactersPanel::RefeshItem() {
    // Tiles refresh their isUnlock flags here, before sortTiles groups by them.
    for (auto& weak : SetChar)
        if (auto* tile = weak.get()) tile->CheckUseSkin();
    // Clerks already in the scene are told as well, so that they can follow a new choice.
    for (auto* clerk : engine::Engine::current().findObjectsOfType<AssistantCharacter>()) clerk->ChangeSkin();
    TestSkin(WornLook(), 0);
    sortTiles();
}

void ChangeCharactersPanel::OnClickClose() {
    if (leaving_) return;
    // Blocks a second close and a change of gender until OnShow clears it.
    leaving_ = true;
    task_ = leave();
}

engine::Task<void> ChangeCharactersPanel::leave() {
    // The panel may be destroyed during the wait, so the code after it goes through this handle
    // instead of touching members directly.
    engine::Weak<ChangeCharactersPanel> self(this);
    if (auto* l = lobby.get()) l->ChangeStateWithFogEffect(screens::EmptyState);
    co_await engine::delay(kCloseMs);
    auto* panel = self.get();
    if (!panel) co_return;
    // The bar and the machine change only after the delay, when the fog change has already been
    // started.
    if (auto* bar = CurrencyState::TryInstance()) bar->ChangeState(kLobbyBar, false);
    if (auto* machine = engine::Fsm::machineOf(panel->gameObject())) machine->switchState(size_t{0});
}

}  // namespace game
