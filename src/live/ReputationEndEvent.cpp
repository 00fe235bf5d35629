/*
 * Shows the result of the reputation event: a win or lose text, the earned stars revealed one
 * after another, and a share button. The opener calls Open and then InitPanel, which sets the
 * milestone that the star routine started by start() reads. Closing and a share that reports back
 * both end in close(), which gives the bar state back and destroys the popup. The flag closing_
 * keeps those two ways out from both running.
 */
#include "live/ReputationEndEvent.h"

#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "engine/anim/Animator.h"
#include "engine/device/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "live/EventsController.h"
#include "live/LiveScreenHost.h"
#include "platform/firebase/Analytics.h"

namespace game {

namespace {

void play(engine::Component& c, const char* state) {
    if (auto* animator = c.getComponent<engine::Animator>(); animator && animator->hasState(state)) animator->play(state);
}

// Ignores an index past the end and an object already destroyed. The callers loop over stars and
// use the same index for highlights, which may be the shorter list.
void show(std::vector<engine::Weak<engine::GameObject>>& objects, size_t i, bool shown) {
    if (i < objects.size())
        if (auto* o = objects[i].get()) o->setActive(shown);
}

}  // namespace

// The link ends in the running app's own application id, so it follows the build's package name.
std::string ReputationEndEvent::StoreLink() {
    return std::string(kStorePage) + engine::Device::get().info().applicationId;
}

// Stars and highlights are added in pairs, so index i in both lists means the same star. The
// result text is still unset on return; InitPanel supplies it.
ReputationEndEvent& ReputationEndEvent::Open() {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& o = PopupParentObject().createChild("ReputationEndEvent");
    o.addComponent<engine::Animator>();
    auto& self = o.addComponent<ReputationEndEvent>();
    self.descriptionText = o.createChild("Description").addComponent<engine::ui::Text>();
    for (int i = 0; i < kAllStars; ++i) {
        self.stars.emplace_back(o.createChild("Star" + std::to_string(i + 1)));
        self.highlights.emplace_back(o.createChild("Highlight" + std::to_string(i + 1)));
    }
    engine::Weak<ReputationEndEvent> weak(self);
    auto& share = o.createChild("ShareButton");
    share.addComponent<engine::ui::Button>().addClickListener([weak] { if (auto* p = weak.get()) p->OnClickShare(); });
    self.shareButton = share;
    o.createChild("CloseButton").addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* p = weak.get()) p->OnClickClose();
    });
    return self;
}

// Only the full number of stars counts as a win; one fewer already gives the lose text. Every star
// and highlight is hidden here, so that the reveal starts from an empty row.
void ReputationEndEvent::InitPanel(int stars_) {
    milestone = stars_;
    auto& loc = engine::Localization::get();
    const std::string text =
        milestone == kAllStars
            ? loc.text("reputation_win", "Congratulations! The world has recognize your hotel as one of the best around "
                                         "the globe. Great job!")
            : loc.text("reputation_lose", "Nice try. Your hotel was recognized by many. Not as the best, but people "
                                          "still like it.");
    if (auto* t = descriptionText.get()) t->setText(text);
    for (size_t i = 0; i < stars.size(); ++i) {
        show(stars, i, false);
        show(highlights, i, false);
    }
}

// The bar state changed here is given back by ReturnBarState in close(), so each way of closing
// the popup has to go through that method.
void ReputationEndEvent::start() {
    play(*this, "Appear");
    if (auto* host = LiveScreenHost::Find()) host->ChangeBarState("", true);
    startRoutine(showStars());
}

// Goes through all stars, earned or not, and waits for each, so the sequence takes equally long
// for any result. With a milestone of 2, indexes 0 and 1 light up and the rest stay hidden through
// the same pauses.
engine::Routine ReputationEndEvent::showStars() {
    co_await engine::waitRealtime(kFirstStarSeconds);
    for (size_t i = 0; i < stars.size(); ++i) {
        show(stars, i, static_cast<int>(i) < milestone);
        co_await engine::waitRealtime(kStarSeconds);
        show(highlights, i, static_cast<int>(i) < milestone);
        co_await engine::waitRealtime(kHighlightSeconds);
    }
}

// Without a level table or a current level the source is logged as "restaurant0".
void ReputationEndEvent::log(const char* event) const {
    auto* levels = LevelDataController::Required("ReputationEndEvent");
    const int hotel = levels && levels->currentLevel ? levels->currentLevel->chapter : 0;
    platform::Analytics::get().logEvent(event, {{"source", "restaurant" + std::to_string(hotel)}});
}

void ReputationEndEvent::OnClickClose() {
    if (closing_) return;
    play(*this, "Disappear");
    log("ere_close_result");
    tasks_.push_back(close());
}

// The bar state returns before the wait, while the popup is still fading out. After the wait the
// weak handle is checked, because the object may have been destroyed in the meantime.
engine::Task<void> ReputationEndEvent::close() {
    closing_ = true;
    if (auto* host = LiveScreenHost::Find()) host->ReturnBarState();
    engine::Weak<ReputationEndEvent> self(this);
    co_await engine::delay(kCloseMs);
    if (auto* p = self.get()) engine::Engine::current().destroy(p->gameObject());
}

// The button is hidden before the share starts, so one popup shares at most once by click; nothing
// here shows it again. Without an events controller the popup stays open and can still be closed.
void ReputationEndEvent::OnClickShare() {
    if (closing_) return;
    if (auto* button = shareButton.get()) button->setActive(false);
    auto* events = EventsController::Required("ReputationEndEvent");
    if (!events) return;
    auto& loc = engine::Localization::get();
    engine::Weak<ReputationEndEvent> self(this);
    events->ShareToFacebook(loc.text("reputation_share_title", "Reputation to uphold - Can you reach the star?"),
                            loc.text("reputation_share_content", "Run your own hotel and earn its stars: play with me!"),
                            StoreLink(), true, [self] {
                                // The callback can arrive after the player has closed the popup.
                                // Checking closing_ then prevents a second log entry, a second
                                // ReturnBarState and a second destroy.
                                auto* p = self.get();
                                if (!p || p->closing_) return;
                                p->log("ere_share_result");
                                play(*p, "Disappear");
                                p->tasks_.push_back(p->close());
                            });
}

}  // namespace game
