/*
 * Builds the event panel in code, fills it from the stored EventProgress and hands out due rewards
 * one after another. Open creates the children and calls InitPanel; start then launches showing,
 * which starts the countdown and passes the first due reward to ReceiveReward. From there receive
 * plays the star effects, records the reward as taken and shows the reward panel, whose callback
 * asks for the next one or ends the event. Since the panel can disappear during a wait, the tasks
 * hold a weak handle and read it again after each delay. closing_ and receiving_ keep a second
 * close or hand-out from starting.
 */
#include "live/ReputationEventPanel.h"

#include <algorithm>
#include <cstdio>

#include "data/CountDownText.h"
#include "data/DataController.h"
#include "data/GameData.h"
#include "data/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "live/EventsController.h"
#include "live/IAPPackController.h"
#include "live/LiveScreenHost.h"
#include "live/ReputationEvent.h"

namespace game {

namespace {

constexpr int kRewards = ReputationEvent::maxMileStone;

// Looks the record up anew on each call, so callers need not hold a pointer across a wait during
// which the event may be removed.
EventProgress* progressOf(int eventId) {
    auto* events = EventsController::Required("ReputationEventPanel");
    return events ? events->GetEventProgressById(eventId) : nullptr;
}

bool taken(const EventProgress& p, int number) {
    return std::find(p.rewardProgress.begin(), p.rewardProgress.end(), number) != p.rewardProgress.end();
}

void play(engine::Component& c, const char* state) {
    if (auto* animator = c.getComponent<engine::Animator>(); animator && animator->hasState(state)) animator->play(state);
}

}  // namespace

ReputationEventPanel& ReputationEventPanel::Open(ReputationEvent& event, int eventId) {
    // The guard lives until Open returns, so it spans the building of the children as well as
    // InitPanel.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& o = PopupParentObject().createChild("ReputationEventPanel");
    o.addComponent<engine::Animator>();
    auto& self = o.addComponent<ReputationEventPanel>();
    self.streakText = o.createChild("Streak").addComponent<engine::ui::Text>();
    self.progressBar = o.createChild("ProgressBar").addComponent<engine::ui::Image>();
    self.countDownText = o.createChild("CountDown").addComponent<engine::ui::Text>();
    self.starAnimation = o.createChild("StarAnimation");
    self.highlightParticle = o.createChild("HighlightParticle");
    engine::Weak<ReputationEventPanel> weak(self);
    auto* host = LiveScreenHost::Find();
    engine::Weak<ReputationEvent> owner(event);
    // The list is reached through the weak owner at call time, so a preview box gets null instead
    // of a dangling pointer once the event component is gone.
    auto rewardsOf = [owner]() -> const std::vector<Pack>* {
        auto* e = owner.get();
        return e ? &e->rewards.packs : nullptr;
    };
    for (int i = 0; i < kRewards; ++i) {
        // Object names count from 1 and the callbacks from 0: RewardBox1Button calls
        // OnClickRewardBox(0).
        const std::string n = std::to_string(i + 1);
        self.stars.emplace_back(o.createChild("Star" + n));
        self.highlights.emplace_back(o.createChild("Highlight" + n));
        auto& preview = o.createChild("RewardPreview" + n);
        preview.setActive(false);
        if (host) host->AddRewardBox(preview, i, rewardsOf);
        self.rewardPreviews.emplace_back(preview);
        auto& box = o.createChild("RewardBox" + n + "Button");
        box.addComponent<engine::ui::Button>().addClickListener([weak, i] { if (auto* p = weak.get()) p->OnClickRewardBox(i); });
        self.rewardButtons.emplace_back(box);
    }
    o.createChild("PlayButton").addComponent<engine::ui::Button>().addClickListener([weak] { if (auto* p = weak.get()) p->OnClickPlay(); });
    o.createChild("TutorialButton").addComponent<engine::ui::Button>().addClickListener([weak] { if (auto* p = weak.get()) p->OnClickTutorial(); });
    o.createChild("CloseButton").addComponent<engine::ui::Button>().addClickListener([weak] { if (auto* p = weak.get()) p->OnClickCloseBtn(); });
    self.InitPanel(event, eventId);
    return self;
}

// The id and the event are stored before the lookup, so they are set even when there is no record
// and the widgets stay unfilled.
void ReputationEventPanel::InitPanel(ReputationEvent& event, int id) {
    eventId = id;
    reputationEvent = event;
    const auto* p = progressOf(id);
    if (!p) return;
    // Fourteen wins fill 14 * 0.061 = 0.854 of the bar; from 15 on it is set to exactly full, as
    // the product would give only 0.915.
    if (auto* bar = progressBar.get()) bar->setFillAmount(p->progress > kFullBarAbove ? 1.0f : p->progress * kBarPerWin);
    if (auto* t = streakText.get()) t->setText(std::to_string(p->progress) + " wins in a row");
    const int count = static_cast<int>(p->rewardProgress.size());
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (auto* star = stars[static_cast<size_t>(i)].get()) star->setActive(i < p->milestone && i < count);
    for (auto* o : {starAnimation.get(), highlightParticle.get()})
        if (o) o->setActive(false);
}

void ReputationEventPanel::start() {
    play(*this, "Appear");
    for (auto& preview : rewardPreviews)
        if (auto* o = preview.get()) o->setActive(false);
    // The task is kept in tasks_ so that the panel owns it while it runs.
    tasks_.push_back(showing());
}

engine::Task<void> ReputationEventPanel::showing() {
    engine::Weak<ReputationEventPanel> self(this);
    co_await engine::delay(kStartMs);
    auto* panel = self.get();
    // The panel may have been closed or destroyed during the delay; in that case the bar state is
    // left untouched.
    if (!panel || panel->closing_) co_return;
    if (auto* host = LiveScreenHost::Find()) {
        host->ChangeBarState(kBarState, true);
        // Remembers that the bar state was changed, so close gives it back only if this step was
        // reached.
        panel->pushed_ = true;
    }
    panel->redrawRewardButtons();
    panel->startRoutine(panel->countDown());
    const auto* p = progressOf(panel->eventId);
    if (!p || p->isDone) co_return;
    // A reward reached and not taken (also one whose panel closed before it opened) is handed out now.
    if (const int due = ReputationEvent::DueReward(*p)) panel->ReceiveReward(due);
}

// A reward's button stays until the reward is taken, and its highlight shows only between reaching
// and taking. With milestone 2 and reward 1 taken, buttons 2 and 3 remain and only highlight 2 is
// on.
void ReputationEventPanel::redrawRewardButtons() {
    const auto* p = progressOf(eventId);
    if (!p) return;
    for (int n = 1; n <= static_cast<int>(rewardButtons.size()); ++n) {
        if (auto* button = rewardButtons[static_cast<size_t>(n - 1)].get()) button->setActive(!taken(*p, n));
        if (n - 1 < static_cast<int>(highlights.size()))
            if (auto* h = highlights[static_cast<size_t>(n - 1)].get()) h->setActive(n - 1 < p->milestone && !taken(*p, n));
    }
}

engine::Routine ReputationEventPanel::countDown() {
    while (true) {
        const auto* p = progressOf(eventId);
        // A missing record counts as no time left, so the label turns to the ended text and the
        // routine stops when the event is removed.
        const double left = p ? p->firstSpawn + p->lifeTime - Utils::Now() : 0;
        auto* label = countDownText.get();
        if (left <= 0) {
            if (label) label->setText(engine::Localization::get().text("ended", "Ended"));
            co_return;
        }
        if (label) label->setText(CountDownText(left, CountDownFormat::Spaced));
        co_await engine::waitSeconds(1);
    }
}

// Only one hand-out runs at a time. receiving_ stays set through the effects and the reward panel,
// until the callback or a failed check in receive clears it.
void ReputationEventPanel::ReceiveReward(int number) {
    if (receiving_ || closing_) return;
    receiving_ = true;
    tasks_.push_back(receive(number));
}

// Moves the effects to the star of the given reward, waiting 350 + 200 + 667 = 1217 ms in all
// before anything is granted. Numbers start at 1, hence the number - 1 indexes.
engine::Task<void> ReputationEventPanel::receive(int number) {
    engine::Weak<ReputationEventPanel> self(this);
    auto place = [](engine::Weak<engine::GameObject>& what, engine::Weak<engine::GameObject>& on) {
        if (auto* o = what.get()) {
            if (auto* star = on.get()) o->transform().localPosition = star->transform().localPosition;
            o->setActive(true);
        }
    };
    co_await engine::delay(kStarMs);
    if (auto* p = self.get(); p && !p->closing_ && number - 1 < static_cast<int>(p->stars.size()))
        place(p->starAnimation, p->stars[static_cast<size_t>(number - 1)]);
    co_await engine::delay(kHighlightMs);
    if (auto* p = self.get(); p && !p->closing_ && number - 1 < static_cast<int>(p->stars.size()))
        place(p->highlightParticle, p->stars[static_cast<size_t>(number - 1)]);
    co_await engine::delay(kRewardMs);
    auto* panel = self.get();
    // A panel closed meanwhile hands nothing out: the reward stays due for its next opening.
    if (!panel || panel->closing_) co_return;
    auto* event = panel->reputationEvent.get();
    auto* progress = progressOf(panel->eventId);
    auto* data = DataController::Required("ReputationEventPanel");
    const Pack* pack = event ? event->Reward(number) : nullptr;
    // The record is checked again here because it may have changed during the delays. Clearing
    // receiving_ on this way out lets a later ReceiveReward try again.
    if (!progress || !pack || !data || !data->HasGameData() || taken(*progress, number)) {
        panel->receiving_ = false;
        co_return;
    }
    // The id is copied so that the callback can find the record even after the panel is gone.
    const int id = panel->eventId;
    auto onTaken = [self, id] {
        auto* p = self.get();
        const auto* progress = progressOf(id);
        if (p) {
            // Must be cleared before the ReceiveReward call below, which would otherwise refuse
            // the next reward.
            p->receiving_ = false;
            p->redrawRewardButtons();
            // Two milestones reached at once: the next reward follows.
            if (progress && !progress->isDone)
                if (const int next = ReputationEvent::DueReward(*progress)) p->ReceiveReward(next);
        }
        if (!progress || progress->rewardProgress.size() < static_cast<size_t>(kRewards)) return;
        bool all = true;
        // The size alone does not prove completeness: {1, 2, 2} has three entries but lacks 3, so
        // each number is looked for.
        for (int n = 1; n <= kRewards; ++n) all = all && taken(*progress, n);
        if (!all) return;
        if (p)
            if (auto* event = p->reputationEvent.get()) event->EndEvent(id);
        if (auto* host = LiveScreenHost::Find()) host->UpdateReputationButton(false);
        if (p) p->OnClickCloseBtn();
    };
    // The grant is on the panel's ledger before the reward counts as taken, so a quit pays it once.
    auto* catalogue = IAPPackController::Required("ReputationEventPanel");
    const long long ticket = catalogue ? catalogue->RecordGrant(*pack) : 0;
    progress->rewardProgress.push_back(number);
    data->SaveData();
    if (catalogue) catalogue->ShowRewardPanel(*pack, true, onTaken, true, false, "default", kRewardLook, ticket);
}

// A due number without a pack does not count, because receive would stop at it without paying and
// a wait for it would bring nothing.
bool ReputationEventPanel::WaitsForReward() const {
    if (closing_) return false;
    if (receiving_) return true;
    const auto* p = progressOf(eventId);
    auto* event = reputationEvent.get();
    const int due = p && !p->isDone ? ReputationEvent::DueReward(*p) : 0;
    return due > 0 && event && event->Reward(due);
}

void ReputationEventPanel::OnClickPlay() {
    if (closing_) return;
    tasks_.push_back(close(true));
}

void ReputationEventPanel::OnClickCloseBtn() {
    // The callback in receive and the button both end up here, so a panel already closing must not
    // start a second close.
    if (closing_) return;
    tasks_.push_back(close(false));
}

// Raises closing_ before its first wait, so hand-outs still in their delays stop at their next
// check. The play button's way takes 200 + 50 = 250 ms, as long as a plain close, with PressPlay
// called in between while the panel still exists.
engine::Task<void> ReputationEventPanel::close(bool pressPlay) {
    closing_ = true;
    if (auto* host = LiveScreenHost::Find(); host && pushed_) host->ReturnBarState();
    pushed_ = false;
    play(*this, "Disappear");
    engine::Weak<ReputationEventPanel> self(this);
    co_await engine::delay(pressPlay ? kPlayCloseMs : kCloseMs);
    if (!self.get()) co_return;
    if (pressPlay) {
        if (auto* host = LiveScreenHost::Find()) host->PressPlay();
        co_await engine::delay(kPlayPressMs);
    }
    // The handle is read once more, since PressPlay or the delay may already have seen the panel
    // destroyed.
    if (auto* p = self.get()) engine::Engine::current().destroy(p->gameObject());
}

void ReputationEventPanel::OnClickTutorial() {
    if (auto* host = LiveScreenHost::Find())
        host->ShowNotice("ReputationTutorial",
                         engine::Localization::get().text("reputation_tutorial",
                                                          "Win levels in a row: every five wins earn a star and its reward; "
                                                          "a lost or quit level starts the streak again."));
}

void ReputationEventPanel::OnClickRewardBox(int index) {
    // Takes indexes from 0; one outside the list is ignored. A preview is only switched on here,
    // while start switches them all off.
    if (index < 0 || index >= static_cast<int>(rewardPreviews.size())) return;
    if (auto* preview = rewardPreviews[static_cast<size_t>(index)].get()) preview->setActive(true);
}

}  // namespace game
