/*
 * Keeps the lobby's missions button in step with the mission records. Enabling it subscribes to
 * the bus, works out the notice dot from the records and, after a short wait, starts the
 * count-down and sets the locked or unlocked look. Progress messages refresh the dot and restart
 * the progress display, claim messages the dot alone. The display plays the changes collected in
 * MissionController one mission at a time and clears them at its end; display_ holds its handle so
 * that a new run replaces the old one.
 */
#include "screens/daily/DailyMissionLobby.h"

#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/missions/MissionController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ButtonEffect.h"
#include "screens/daily/DailyClock.h"
#include "screens/daily/DailyMissionElement.h"
#include "screens/lobby/FeatureType.h"
#include "screens/lobby/LockFeaturePanel.h"

namespace game {

namespace {
// Positions in the list that Build gives to ButtonEffect: normal 0, pressed 1, grey 2. A button
// that arrives with its own ButtonEffect has to keep the same order.
constexpr size_t kNormalMaterial = 0, kGreyMaterial = 2;

// A missing level controller counts as zero levels passed.
int passed() {
    auto* levels = LevelDataController::Required("DailyMissionLobby");
    return levels ? levels->GetCurrentTotalPassedLevel() : 0;
}

void setActive(const engine::Weak<engine::GameObject>& o, bool active) {
    if (auto* object = o.get()) object->setActive(active);
}
}  // namespace

DailyMissionLobby& DailyMissionLobby::Build(engine::GameObject& button) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = button.addComponent<DailyMissionLobby>();
    if (!button.getComponent<ButtonEffect>()) button.addComponent<ButtonEffect>(std::vector<std::string>{"normal", "pressed", "grey"});
    auto& text = button.createChild("MissionText");
    text.addComponent<engine::ui::Text>("Missions");
    self.missionTextObject = text;
    self.unlockText = button.createChild("Unlock").addComponent<engine::ui::Text>();
    auto& mask = button.createChild("TimeMask");
    self.timeMask = mask;
    self.countDownText = mask.createChild("CountDown").addComponent<engine::ui::Text>();
    auto& dot = button.createChild("Noti");
    dot.setActive(false);
    self.noticeDot = dot;
    auto& display = button.createChild("ProgressDisplay");
    display.setActive(false);
    self.progressDisplay = display;
    self.missionNameText = display.createChild("MissionName").addComponent<engine::ui::Text>();
    self.progressBar = display.createChild("ProgressBar").addComponent<engine::ui::Image>("mission_bar");
    auto& tick = display.createChild("Tick");
    tick.setActive(false);
    self.tick = tick;
    return self;
}

bool DailyMissionLobby::IsUnlock() { return FeatureOpen(FeatureType::Mission, passed()); }

bool DailyMissionLobby::DotShown() const {
    auto* dot = noticeDot.get();
    return dot && dot->activeSelf();
}

void DailyMissionLobby::start() {
    if (auto* bar = progressBar.get()) bar->setFillAmount(0);
    // onEnable does not start the progress display, so this is its first run; later ones come from
    // progress messages.
    startRoutine(startLater());
}

engine::Routine DailyMissionLobby::startLater() {
    co_await engine::waitRealtime(kStartDelaySeconds);
    restartDisplay();
}

void DailyMissionLobby::setDot(bool shown) {
    // Hiding goes through in every case, while showing is refused as long as the feature is
    // locked, so callers need not check the lock themselves.
    if (shown && !IsUnlock()) return;
    setActive(noticeDot, shown);
}

void DailyMissionLobby::hideDotAndDisplay() {
    setActive(noticeDot, false);
    setActive(progressDisplay, false);
}

void DailyMissionLobby::onEnable() {
    // The flag prevents double subscription. When there is no bus it stays false, and the next
    // enable tries again.
    if (auto* bus = MessageManager::TryInstance(); bus && !subscribed_) {
        messages_.Add(*bus, ZubMessageType::OnProgressingMission, *this);
        messages_.Add(*bus, ZubMessageType::OnCompleteMission, *this);
        subscribed_ = true;
    }
    // The loop below can only turn the dot on, so a dot left from an earlier showing has to be
    // cleared first.
    hideDotAndDisplay();
    if (auto* missions = MissionController::TryInstance(); missions && missions->MissionProgresses())
        for (const auto& p : *missions->MissionProgresses()) {
            const auto& mission = missions->GetMission(p.id);
            if (missions->IsUnlock(mission) &&
                DailyMissionElement::StateOf(p.isDone, p.progress, mission.target) == DailyMissionElement::State::Claimable)
                setDot(true);
        }
    startRoutine(enableLater());
}

void DailyMissionLobby::onDisable() {
    messages_.Clear();
    // Reset together with the subscriptions; otherwise the next onEnable would skip subscribing
    // and the button would miss messages.
    subscribed_ = false;
}

engine::Routine DailyMissionLobby::enableLater() {
    co_await engine::waitRealtime(kStartDelaySeconds);
    startRoutine(countDown());
    const bool unlocked = IsUnlock();
    if (auto* t = unlockText.get()) {
        t->setText(UnlockAfterWinsText(FeatureOpensAt(FeatureType::Mission)));
        // The unlock hint and the missions label take turns: one is shown while the other is
        // hidden.
        t->gameObject().setActive(!unlocked);
    }
    setActive(missionTextObject, unlocked);
    if (auto* effect = gameObject().getComponent<ButtonEffect>()) effect->SetMaterial(IsUnlock() ? kNormalMaterial : kGreyMaterial);
}

engine::Routine DailyMissionLobby::countDown() {
    if (!IsUnlock()) {
        if (auto* t = countDownText.get()) t->gameObject().setActive(false);
        setActive(timeMask, false);
        co_return;
    }
    setActive(timeMask, true);
    if (auto* t = countDownText.get()) t->gameObject().setActive(true);
    while (true) {
        // The clock is read afresh on each pass, so small overruns of the one-second waits do not
        // add up. Past midnight the value starts over with the new day instead of stopping at
        // zero.
        const int left = DailyClock::SecondsToMidnight();
        if (auto* t = countDownText.get()) t->setText(DailyClock::FormatHms(left));
        if (left <= 0) co_return;
        co_await engine::waitRealtime(1);
    }
}

void DailyMissionLobby::Handle(const Message& message) {
    auto* missions = MissionController::TryInstance();
    auto* list = missions ? missions->MissionProgresses() : nullptr;
    const int* id = message.get<int>(0);
    // A message without a mission id, or one that comes before the records exist, leaves dot and
    // display as they are.
    if (!list || !id) return;
    hideDotAndDisplay();
    if (message.type == ZubMessageType::OnProgressingMission) {
        const int* amount = message.get<int>(1);
        for (const auto& p : *list) {
            const auto& mission = missions->GetMission(p.id);
            // The bookkeeping applies the amount after this handler: it is added here.
            if (p.id == *id && !p.isDone && missions->IsUnlock(mission) && p.progress + (amount ? *amount : 0) >= mission.target)
                setDot(true);
        }
        restartDisplay();
    } else if (message.type == ZubMessageType::OnCompleteMission) {
        for (const auto& p : *list) {
            const auto& mission = missions->GetMission(p.id);
            // The mission being claimed is skipped by id because its isDone is set after this
            // message is sent; without that test it would bring its own dot back.
            if (p.id != *id && missions->IsUnlock(mission) &&
                DailyMissionElement::StateOf(p.isDone, p.progress, mission.target) == DailyMissionElement::State::Claimable)
                setDot(true);
        }
    }
}

void DailyMissionLobby::restartDisplay() {
    // Two displays running together would fight over the same bar and texts. A stopped run never
    // reaches its reset at the end, so its changes are played again by the new one.
    if (display_.running()) stopRoutine(display_);
    display_ = startRoutine(progressDisplayRoutine());
}

engine::Routine DailyMissionLobby::progressDisplayRoutine() {
    setActive(progressDisplay, false);
    if (!IsUnlock()) co_return;
    // Handle starts this routine before the new amount is booked; the records are read after the
    // wait, when the booking has had time to happen.
    co_await engine::waitRealtime(kDisplayLeadSeconds);
    setActive(progressDisplay, true);
    auto* missions = MissionController::TryInstance();
    auto* list = missions ? missions->MissionProgresses() : nullptr;
    if (list) {
        // The routine suspends many times below, and the list could change meanwhile. It therefore
        // keeps plain ids and looks each record up again, skipping a mission that has disappeared.
        const auto ids = [list] {
            std::vector<int> out;
            for (const auto& p : *list) out.push_back(p.id);
            return out;
        }();
        for (int id : ids) {
            auto* m = MissionController::TryInstance();
            auto* p = m ? m->GetMissionProgress(id) : nullptr;
            if (!p) continue;
            const int change = m->progressChanges.count(id) ? m->progressChanges.at(id) : 0;
            if (change <= 0) continue;
            const auto& mission = m->GetMission(id);
            auto& loc = engine::Localization::get();
            if (auto* t = missionNameText.get()) t->setText(loc.text(mission.nameKey, mission.nameKey));
            setActive(tick, p->progress == mission.target);
            // The record already includes the change, so the old share is found by subtracting it:
            // progress 4 of 5 with a change of 2 fills the bar from 0.4 to 0.8.
            const float from = DailyMissionElement::Fraction(p->progress - change, mission.target);
            const float to = DailyMissionElement::Fraction(p->progress, mission.target);
            double t = 0;
            while (t < kBarSeconds) {
                if (auto* bar = progressBar.get()) bar->setFillAmount(from + (to - from) * static_cast<float>(t / kBarSeconds));
                co_await engine::nextFrame();
                t += engine::Engine::current().clocks().unscaledDeltaTime;
            }
            // The last frame of the loop falls short of the end, so the exact final share is set
            // here.
            if (auto* bar = progressBar.get()) bar->setFillAmount(to);
            co_await engine::waitRealtime(kEachSeconds);
        }
    }
    setActive(progressDisplay, false);
    // Clears the changes once they have been played, so the next display does not repeat them. A
    // locked feature returns before this point and keeps them.
    if (auto* m = MissionController::TryInstance()) m->ResetProgressChange();
}

}  // namespace game
