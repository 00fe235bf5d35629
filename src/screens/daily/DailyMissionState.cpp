/*
 * Fills the daily missions screen and decides where it leads when closed. Build creates a fixed
 * number of rows; after each showing a short wait leads to InitPanel, which deals the missions out
 * to them, and a claim in a row calls InitPanel again. The header, the all-claimed marks and the
 * bonus follow from the number of missions still open. GoTo stores a destination in goTo_ and
 * closes, and the base class asks CloseTo for it after its own wait.
 */
#include "screens/daily/DailyMissionState.h"

#include <algorithm>

#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/missions/MissionController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/firebase/Analytics.h"
#include "screens/daily/DailyClock.h"
#include "screens/daily/DailyMissionElement.h"
#include "screens/lobby/FeatureType.h"
#include "screens/PanelLayer.h"
#include "screens/panels/RewardPanel.h"
#include "screens/ScreenMachines.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

DailyMissionState& DailyMissionState::Build(engine::GameObject& state) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<DailyMissionState>();
    self.SetBarState("GemState");
    engine::Weak<DailyMissionState> weak(self);
    state.createChild("Title").addComponent<engine::ui::Text>("Daily Missions");
    self.countDownText = state.createChild("CountDown").addComponent<engine::ui::Text>();
    self.headerText = state.createChild("Header").addComponent<engine::ui::Text>();
    self.headerBar = state.createChild("HeaderBar").addComponent<engine::ui::Image>("mission_header_bar");
    self.gemText = state.createChild("BonusGems").addComponent<engine::ui::Text>("10 gems when all are claimed");
    auto hidden = [&state](const char* name) {
        auto& o = state.createChild(name);
        o.setActive(false);
        return engine::Weak<engine::GameObject>(o);
    };
    self.allClaimedTick = hidden("AllClaimedTick");
    self.allClaimedMask = hidden("AllClaimedMask");
    auto& list = state.createChild("List");
    for (int i = 0; i < kRows; ++i) self.elements.emplace_back(DailyMissionElement::Build(list.createChild("Mission" + std::to_string(i + 1)), self));
    auto& close = state.createChild("CloseButton");
    close.addComponent<engine::ui::Button>().addClickListener([weak] { if (auto* s = weak.get()) s->OnClickClose(); });
    return self;
}

bool DailyMissionState::IsUnlock() {
    auto* levels = LevelDataController::Required("DailyMissionState");
    // Without the level controller the feature counts as locked.
    return levels && FeatureOpen(FeatureType::Mission, levels->GetCurrentTotalPassedLevel());
}

void DailyMissionState::OnShow() {
    // Forgets the destination of an earlier GoTo, which would otherwise steer the next plain close
    // to that screen.
    goTo_.clear();
    startRoutine(opening());
}

// Ends the opening wait and the endless count-down, so showing the screen again does not leave two
// of them running.
void DailyMissionState::OnHide() { stopAllRoutines(); }

engine::Routine DailyMissionState::opening() {
    co_await engine::waitRealtime(kOpenDelayMs / 1000.0);
    InitPanel(false);
    startRoutine(countDown());
}

engine::Routine DailyMissionState::countDown() {
    while (true) {
        const int left = DailyClock::SecondsToMidnight();
        if (auto* text = countDownText.get()) text->setText(DailyClock::FormatHms(left));
        if (left <= 0) co_return;
        co_await engine::waitRealtime(1);
    }
}

std::vector<int> DailyMissionState::RowMissions() const {
    std::vector<int> ids;
    for (const auto& e : elements)
        if (auto* row = e.get()) ids.push_back(row->missionId);
    return ids;
}

void DailyMissionState::InitPanel(bool justClaim) {
    auto* missions = MissionController::Required("DailyMissionState");
    auto* list = missions ? missions->MissionProgresses() : nullptr;
    if (!list) return;
    auto stateOf = [missions](const MissionProgress& p) {
        return DailyMissionElement::StateOf(p.isDone, p.progress, missions->GetMission(p.id).target);
    };
    int row = 0;
    // Puts a mission into the next row from the top. Once the rows are used up the index stays on
    // the last one, so surplus missions overwrite that row instead of reaching past the list,
    // while the counter goes on.
    auto place = [this, &row](int id) {
        const auto index = static_cast<size_t>(std::clamp(row, 0, kRows - 1));
        if (index < elements.size())
            if (auto* e = elements[index].get()) e->InitElement(id);
        ++row;
    };
    // Claimable missions come first, running ones next, and claimed ones are placed at the very
    // end of the method.
    for (const auto& p : *list)
        if (stateOf(p) == DailyMissionElement::State::Claimable) place(p.id);
    for (const auto& p : *list)
        if (stateOf(p) == DailyMissionElement::State::Running) place(p.id);
    // At this point row counts the open missions, claimable and running, which is why the claimed
    // ones must not be placed earlier. With five rows and two open missions the header reads 3/5.
    const int n = std::min(row, kRows);
    if (auto* t = headerText.get()) t->setText(std::to_string(kRows - n) + "/" + std::to_string(kRows));
    for (auto* o : {&allClaimedTick, &allClaimedMask})
        if (auto* object = o->get()) object->setActive(n == 0);
    if (auto* t = gemText.get()) t->gameObject().setActive(n > 0);
    if (justClaim) {
        // Before this claim one more mission was open, so the bar starts one step back: with five
        // rows and two still open it moves from 2/5 to 3/5.
        startRoutine(headerBarFrom(static_cast<float>(kRows - (n + 1)) / kRows, static_cast<float>(kRows - n) / kRows));
        // Tied to a claim, so opening the panel on a day when everything is already claimed shows
        // the marks without granting the bonus again.
        if (n == 0) allClaimedReward();
    } else if (auto* bar = headerBar.get()) {
        bar->setFillAmount(static_cast<float>(kRows - n) / kRows);
    }
    scrollPosition = 1;
    for (const auto& p : *list)
        if (stateOf(p) == DailyMissionElement::State::Claimed) place(p.id);
}

engine::Routine DailyMissionState::headerBarFrom(float from, float to) {
    if (auto* bar = headerBar.get()) bar->setFillAmount(from);
    co_await engine::waitRealtime(kBarDelaySeconds);
    double t = 0;
    while (t < kBarSeconds) {
        if (auto* bar = headerBar.get()) bar->setFillAmount(from + (to - from) * static_cast<float>(t / kBarSeconds));
        co_await engine::nextFrame();
        t += engine::Engine::current().clocks().deltaTime;
    }
    // The loop stops short of the end value, so the exact share is set after it.
    if (auto* bar = headerBar.get()) bar->setFillAmount(to);
}

void DailyMissionState::allClaimedReward() {
    if (!FirebaseServiceController::IsTestDevice())
        platform::Analytics::get().logEvent("daily_mission", {{"source", std::string("finish_all_mission")}});
    Pack pack;
    pack.id = kAllClaimedPack;
    pack.gem = kAllClaimedGems;
    // Recorded before the delay, so the grant does not depend on the reward panel being reached;
    // the same ticket goes to Spawn and links the panel to this record.
    const long long ticket = RewardPanel::RecordGrant(pack);  // owed from the fifth claim on
    // The screen may close during the wait. The callback holds copies of the pack and ticket and
    // nothing of this screen, and OnHide's stop covers this component's own routines.
    PanelLayer::Find().After(kAllClaimedDelaySeconds, [pack, ticket] {
        RewardPanel::Spawn(
            pack, true,
            [] {
                if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnDataChange));
            },
            true, false, "default", kBoxLook, ticket);
    });
}

void DailyMissionState::GoTo(const std::string& state) {
    // CloseTo is read after the closing wait, so a second choice made in that time would replace
    // the first destination.
    if (IsClosing()) return;
    goTo_ = state;
    Close();
}

std::string DailyMissionState::CloseTo() const {
    auto* machine = engine::Fsm::machineOf(gameObject());
    // A destination the machine has no screen for gives the empty name, which the base class takes
    // as child 0, so the panel still closes.
    if (goTo_.empty() || !machine || !ScreenMachines::HasScreen(*machine, goTo_)) return {};
    return goTo_;
}

}  // namespace game
