/*
 * Shows a full gift box and then hands its bonuses to the reward panel. SetPanel records the
 * grant, starts the opening routine and fills the labels; after a delay the routine spawns the
 * reward panel with the ticket of that grant. The reward panel's callback leads to closeStep,
 * which leaves this state and destroys the queue placeholder held in popupHolder.
 */
#include "screens/lobby/PanelFullGiftBox.h"

#include "data/tables/LevelDataController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/lobby/LobbyState.h"
#include "screens/panels/RewardPanel.h"
#include "services/analytics/APIController.h"

namespace game {

namespace {
constexpr int kUnlimitedBonus = 6000000, kGemBonus = 1, kCoinBonus = 0;
constexpr int kBoxSkin = 2;

void setText(const engine::Weak<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->setText(text);
}
}  // namespace

// Bonuses outside the three fixed ids go to items and amounts, which stay parallel: entry i of one
// belongs to entry i of the other. For example {1, 5}, {0, 200}, {0, 300}, {7, 2} gives gem 5,
// coin 300 and one item 7 with amount 2.
Pack PanelFullGiftBox::PackOf(const GiftBoxModel& box) {
    Pack pack;
    pack.id = kPackId;
    for (const auto& bonus : box.arrGiftBoxBonus) {
        if (bonus.idBonus == kUnlimitedBonus) pack.unlimitedHeartTime = bonus.amount;
        else if (bonus.idBonus == kGemBonus) pack.gem = bonus.amount;
        else if (bonus.idBonus == kCoinBonus) pack.coin = bonus.amount;
        else {
            pack.items.push_back(bonus.idBonus);
            pack.amounts.push_back(bonus.amount);
        }
    }
    return pack;
}

PanelFullGiftBox& PanelFullGiftBox::Build(engine::GameObject& state) {
    auto text = [&](const char* name) { return engine::Weak<engine::ui::Text>(state.createChild(name).addComponent<engine::ui::Text>()); };
    auto title = text("Title");
    auto stage = text("Stage");
    auto value = text("GiftBar");
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<PanelFullGiftBox>();
    self.txtTitle = title;
    self.txtState = stage;
    self.txtValueGiftBar = value;
    self.imgItemHotel = state.createChild("HotelItem").addComponent<engine::ui::Image>();
    self.imgItemBox = state.createChild("Box").addComponent<engine::ui::Image>();
    self.imgValueGiftBar = state.createChild("GiftBarFill").addComponent<engine::ui::Image>();
    return self;
}

// The hotel and box index are stored first because the opening routine reads them after its wait.
// RecordGrant runs as an argument, so the grant is recorded before the routine begins.
void PanelFullGiftBox::SetPanel(const GiftBoxModel& giftBox, int indexBoxInMap, const GiftBoxHotel& giftBoxHotel) {
    indexBox = indexBoxInMap;
    latestestPassHotel = giftBoxHotel.idHotel;
    if (auto* fill = imgValueGiftBar.get()) fill->setFillAmount(0);
    startRoutine(opening(giftBox, RewardPanel::RecordGrant(PackOf(giftBox))));
    setText(txtValueGiftBar, std::to_string(giftBox.levelBonus) + "/" + std::to_string(giftBox.levelBonus));
    // Hotel ids count from 1, so hotel 2 takes sprite index 1. An id of 0 wraps to a huge index,
    // which the size check rejects, leaving the picture unchanged.
    const auto picture = static_cast<size_t>(latestestPassHotel - 1);
    if (auto* image = imgItemHotel.get(); image && picture < spriteItemHotel.size()) image->setSprite(spriteItemHotel[picture]);
    auto& loc = engine::Localization::get();
    setText(txtState, loc.text("Stage") + " " + std::to_string(indexBox + 1) + " of " +
                          std::to_string(giftBoxHotel.arrGiftBoxModel.size()));
    setText(txtTitle, loc.text("Restaurant") + " " + std::to_string(latestestPassHotel));
    if (auto* api = APIController::TryInstance()) api->LogFunnel(FunnelType::Stage_1, true);
}

// The box is taken by value because the routine outlives the SetPanel call that passed it by
// reference.
engine::Routine PanelFullGiftBox::opening(GiftBoxModel box, long long ticket) {
    PlayAnimation(kAppear);
    co_await engine::waitSeconds(kOpenDelaySeconds);
    const Pack pack = PackOf(box);
    if (auto* api = APIController::TryInstance()) api->LogFunnel(FunnelType::Ad_reward, true);
    engine::Weak<PanelFullGiftBox> self(this);
    RewardPanel::Spawn(pack, true, [self] { if (auto* panel = self.get()) panel->closeStep(); }, true, false, "default",
                       kBoxSkin, ticket);
    // The index is zero-based, so the box at index 2 is passed on as 3.
    if (auto* gifts = GiftBoxData::Required("PanelFullGiftBox")) gifts->updateCountClaim(latestestPassHotel, indexBox + 1);
}

void PanelFullGiftBox::closeStep() {
    auto* levels = LevelDataController::Required("PanelFullGiftBox");
    // The offer needs an exact match: it opens with level 5 as the latest one done in hotel 1, not
    // with 4 or 6.
    if (levels && levels->GetLatestLevelDoneByHotel(1) == kFreeGemOfferAtLevel)
        if (auto* lobby = engine::Engine::current().findObjectOfType<LobbyState>()) lobby->OnClickFreeGem();
    // The machine is switched only while this object is its current state; otherwise hiding the
    // object is enough.
    if (auto* machine = engine::Fsm::machineOf(gameObject()); machine && machine->current() == &gameObject())
        machine->switchState(size_t{0});
    else
        gameObject().setActive(false);
    if (auto* holder = popupHolder.get()) engine::Engine::current().destroy(*holder);
}

}  // namespace game
