/*
 * Shows one mission as a row and carries out its claim, finish and go clicks. InitElement reads
 * the mission and its progress record, then lets StateOf decide which buttons are visible. Claim
 * and finish look the record up again by missionId at click time, change it and the wallet, and
 * announce the change on the message bus. After a claim the owning panel refills its rows; after a
 * paid finish the row refills itself.
 */
#include "screens/daily/DailyMissionElement.h"

#include <algorithm>

#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/bus/MessageManager.h"
#include "data/missions/MissionController.h"
#include "data/Wallet.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/firebase/Analytics.h"
#include "screens/panels/CurrencyState.h"
#include "screens/daily/DailyMissionState.h"
#include "screens/PanelLayer.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {
// Without a bus the message is dropped, so claiming and finishing still work when nothing can
// listen.
void send(Message message) {
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(message);
}

engine::GameObject& addButton(engine::GameObject& parent, const char* name, const char* label, std::function<void()> fn) {
    auto& o = parent.createChild(name);
    o.createChild("Label").addComponent<engine::ui::Text>(label);
    o.addComponent<engine::ui::Button>().addClickListener(std::move(fn));
    return o;
}
}  // namespace

DailyMissionElement& DailyMissionElement::Build(engine::GameObject& row, DailyMissionState& owner) {
    auto& self = row.addComponent<DailyMissionElement>();
    engine::Weak<DailyMissionElement> weak(self);
    self.panel = owner;
    self.icon = row.createChild("Icon").addComponent<engine::ui::Image>();
    self.title = row.createChild("Title").addComponent<engine::ui::Text>();
    self.description = row.createChild("Description").addComponent<engine::ui::Text>();
    self.progressText = row.createChild("Progress").addComponent<engine::ui::Text>();
    self.progressBar = row.createChild("ProgressBar").addComponent<engine::ui::Image>("mission_bar");
    self.finishButton = addButton(row, "FinishButton", "Finish (10 gems)", [weak] { if (auto* e = weak.get()) e->OnClickFinish(); });
    self.goButton = addButton(row, "GoButton", "Go", [weak] { if (auto* e = weak.get()) e->OnClickGo(); });
    self.claimButton = addButton(row, "ClaimButton", "Claim 3 gems", [weak] { if (auto* e = weak.get()) e->OnClickClaim(); });
    auto& claimed = row.createChild("Claimed");
    claimed.addComponent<engine::ui::Text>("Claimed");
    claimed.setActive(false);
    self.claimedOverlay = claimed;
    return self;
}

DailyMissionElement::State DailyMissionElement::StateOf(bool isDone, int progress, int target) {
    // The done flag wins over the numbers, so a claimed mission stays Claimed whatever its
    // progress. Otherwise, with a target of 5, progress 5 is Claimable and 4 is Running.
    if (isDone) return State::Claimed;
    return progress >= target ? State::Claimable : State::Running;
}

float DailyMissionElement::Fraction(int progress, int target) {
    // Avoids dividing by zero. Beyond that the clamp keeps the bar within its ends: 3 of 4 gives
    // 0.75, 7 of 5 gives 1 and a negative progress gives 0.
    if (target <= 0) return 0;
    return std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.0f, 1.0f);
}

void DailyMissionElement::InitElement(int id) {
    missionId = id;
    auto* missions = MissionController::Required("DailyMissionElement");
    if (!missions) return;
    const auto& mission = missions->GetMission(id);
    const auto* record = missions->GetMissionProgress(id);
    // A mission that has no record yet counts as unclaimed with progress 0.
    const int progress = record ? record->progress : 0;
    const bool done = record && record->isDone;
    auto& loc = engine::Localization::get();
    if (auto* t = progressText.get()) t->setText(std::to_string(progress) + "/" + std::to_string(mission.target));
    if (auto* t = title.get()) t->setText(loc.text(mission.nameKey, mission.nameKey));
    if (auto* t = description.get()) t->setText(loc.text(mission.descriptionKey, mission.descriptionKey));
    if (auto* i = icon.get()) i->setSprite(mission.missionIcon);
    if (auto* bar = progressBar.get()) bar->setFillAmount(Fraction(progress, mission.target));
    const auto state = StateOf(done, progress, mission.target);
    if (auto* o = claimedOverlay.get()) o->setActive(state == State::Claimed);
    if (auto* o = goButton.get()) o->setActive(state == State::Running);
    if (auto* o = finishButton.get()) o->setActive(state == State::Running);
    if (auto* o = claimButton.get()) o->setActive(state == State::Claimable);
}

void DailyMissionElement::OnClickClaim() {
    auto* missions = MissionController::Required("DailyMissionElement");
    auto* data = DataController::Required("DailyMissionElement");
    auto* record = missions ? missions->GetMissionProgress(missionId) : nullptr;
    if (!record || record->isDone || !data || !data->HasGameData()) return;  // one claim per mission
    const auto& mission = missions->GetMission(missionId);
    // isDone was ruled out above, so false is passed; what remains to refuse is a click while
    // progress is still short of the target.
    if (StateOf(false, record->progress, mission.target) != State::Claimable) return;
    // Goes out before isDone is set, so a handler called from here still sees the mission as
    // claimable. DailyMissionLobby therefore leaves out the id carried in the message when it
    // looks for other claimable missions.
    send(Message(ZubMessageType::OnCompleteMission, {missionId}));
    // Set before the gems are added, so a repeated click stops at the isDone check and cannot pay
    // twice.
    record->isDone = true;
    flyGems();
    Wallet(*data).Add(Currency::Gem, kClaimGems, nullptr);
    send(Message(ZubMessageType::OnDataChange));
    Wallet::LogEarn(Currency::Gem, kGemSource, kClaimGems);
    if (!FirebaseServiceController::IsTester())
        platform::Analytics::get().logEvent("daily_mission", {{"source", "mission_complete_" + std::to_string(missionId)}});
    // Must follow the isDone change, because InitPanel counts open missions from the records.
    // Passing true makes it animate the header and grant the bonus when this was the last open
    // mission.
    if (auto* p = panel.get()) p->InitPanel(true);
}

// Gems rise from the row and fade; each plays the reward sound as its flight ends.
void DailyMissionElement::flyGems() {
    // The gems are children of the panel layer and the timers are requested from it, so the effect
    // does not hang on this row, which the panel refills right after the claim.
    auto& layer = PanelLayer::Find();
    // Copied because the callbacks run later and must not read the row's own string.
    const std::string clip = rewardClip;
    for (int i = 0; i < kFlyingGems; ++i) {
        // Each gem flies a little longer than the one before: 0.5, 0.56 and 0.62 seconds. The
        // callback is set at twice that, so the sounds come at 1.0, 1.12 and 1.24 seconds.
        const double lead = kFlyStep * i, flight = kFlyBase + lead;
        auto& gem = layer.gameObject().createChild(flyingGem);
        gem.transform().localPosition = gameObject().transform().localPosition;
        gem.transform().localPosition.z = kFlyDepth;
        engine::Weak<engine::GameObject> weak(gem);
        layer.After(2 * flight, [weak, clip] {
            if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(clip);
            if (auto* g = weak.get()) engine::Engine::current().destroy(*g);
        });
    }
}

void DailyMissionElement::OnClickFinish() {
    auto* missions = MissionController::Required("DailyMissionElement");
    auto* data = DataController::Required("DailyMissionElement");
    auto* record = missions ? missions->GetMissionProgress(missionId) : nullptr;
    if (!record || record->isDone || !data || !data->HasGameData()) return;
    const auto& mission = missions->GetMission(missionId);
    if (record->progress >= mission.target) return;  // already finished
    Wallet wallet(*data);
    // Too few gems sends the player to the shop and leaves record and wallet untouched.
    if (!wallet.CanPay(Currency::Gem, kFinishGems)) {
        if (auto* bar = CurrencyState::TryInstance()) bar->OnClickShop();
        return;
    }
    // Filling the progress makes the mission claimable, not claimed: the player pays 10 gems here
    // and still has to press Claim for the 3. It is set before InitElement so that the redrawn row
    // swaps Go and Finish for Claim.
    record->progress = mission.target;
    wallet.Take(Currency::Gem, kFinishGems, nullptr);
    InitElement(missionId);
    send(Message(ZubMessageType::OnDataChange));
    send(Message(ZubMessageType::OnProgressingMission, {missionId, mission.target}));
}

void DailyMissionElement::OnClickGo() {
    auto* missions = MissionController::Required("DailyMissionElement");
    if (auto* p = panel.get(); p && missions) p->GoTo(missions->GetMission(missionId).navigationState);
}

}  // namespace game
