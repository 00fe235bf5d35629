/*
 * Checks the queue that shows lobby popups one at a time in the order they were added. Adding a
 * QueuePopup component enters its object in the controller's list and hides it. After a delay the
 * front entry is activated, and when it ends, really or through FakeDestroy, the turn passes to
 * the next. Time moves only when a test steps the harness, so the delays can be checked from both
 * sides.
 */
#include "screens/lobby/QueuePopupController.h"

#include <gtest/gtest.h>

#include "data/bus/MessageManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "screens/lobby/OpenPlayPanel.h"
#include "screens/lobby/PopupHolder.h"
#include "screens/lobby/QueuePopup.h"
#include "support/EngineHarness.h"

namespace {

using game::QueuePopup;
using game::QueuePopupController;

// The order of the members matters: they are initialised as declared, so the engine exists before
// the objects made in it, and the bus before the queue controller.
struct Queue {
    testing_support::EngineHarness h;
    game::MessageManager& bus = h.engine().createObject("Bus").addComponent<game::MessageManager>();
    QueuePopupController& queue = h.engine().createObject("QueuePopups").addComponent<QueuePopupController>();

    engine::GameObject& popup(const std::string& name) {
        auto& o = h.engine().createObject(name);
        o.addComponent<QueuePopup>();
        return o;
    }
    void send(game::ZubMessageType type) { bus.SendMessage(game::Message(type)); }
};

TEST(PopupQueue, ShowsOnePopupAtATimeInOrder) {
    Queue q;
    engine::Weak<engine::GameObject> first(q.popup("First")), second(q.popup("Second"));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(first->parent(), &q.queue.gameObject());
    // The two waits straddle the delay of 1.15 s: still hidden at 1.1 s, shown by 1.2 s.
    q.h.runFor(1.1);
    EXPECT_FALSE(first->activeSelf()) << "never before 1.15 s";
    q.h.runFor(0.1);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(q.queue.ActiveElement(), "First");
    q.h.runFor(3.0);
    EXPECT_FALSE(second->activeSelf());

    q.h.engine().setTimeScale(0);  // a screen paused the game while the popup showed
    q.h.engine().destroy(*first);
    q.h.step();
    // The queue itself puts the scale back to 1 when the shown popup ends. The next popup then
    // follows within 0.16 s, without the long first delay.
    EXPECT_DOUBLE_EQ(q.h.engine().clocks().timeScale, 1.0);
    EXPECT_EQ(q.queue.ActiveElement(), "Second");
    q.h.runFor(0.16);
    EXPECT_TRUE(second->activeSelf());
}

TEST(PopupQueue, NothingShowsWhileTheLoadingOverlayIsUp) {
    Queue q;
    q.h.engine().registerScene("Loading", [](engine::Scene&) {});
    // Loaded additively, so the queue and its popups stay alive beside the overlay scene.
    q.h.engine().loadSceneAsync("Loading", engine::LoadSceneMode::Additive);
    engine::Weak<engine::GameObject> first(q.popup("First")), second(q.popup("Second"));
    q.h.runFor(4.0);
    EXPECT_FALSE(first->activeSelf());
    q.h.engine().unloadSceneAsync("Loading");
    q.h.step();
    q.h.runFor(0.31);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
}

TEST(PopupQueue, LeavingTheLobbyForgetsEveryWaitingPopup) {
    Queue q;
    std::vector<engine::Weak<engine::GameObject>> popups{q.popup("A"), q.popup("B"), q.popup("C")};
    q.send(game::ZubMessageType::OnChangeScene);
    EXPECT_EQ(q.queue.Count(), 0u);
    // An empty queue reports the text "null", not an empty string.
    EXPECT_EQ(q.queue.ActiveElement(), "null");
    q.h.runFor(3.0);
    for (auto& p : popups) EXPECT_FALSE(p->activeSelf());
}

TEST(PopupQueue, APopupFreesItsSlotOnceEvenWhenFakeDestroyedAndThenDestroyed) {
    Queue q;
    engine::Weak<engine::GameObject> a(q.popup("A")), b(q.popup("B")), c(q.popup("C"));
    q.h.runFor(1.2);
    ASSERT_TRUE(a->activeSelf());
    a->getComponent<QueuePopup>()->FakeDestroy();
    EXPECT_EQ(q.queue.ActiveElement(), "B");
    q.h.runFor(0.2);
    EXPECT_TRUE(b->activeSelf());
    q.h.engine().destroy(*a);  // the real end of the same popup
    q.h.runFor(0.5);
    // B and C remain. Had the destroy released a slot a second time, B would have been dropped
    // while showing and C would have come up.
    EXPECT_EQ(q.queue.Count(), 2u);
    EXPECT_EQ(q.queue.ActiveElement(), "B");
    EXPECT_FALSE(c->activeSelf());
}

TEST(PopupQueue, AClosingPopupThatWasShownBeforeASceneChangeDoesNotDropANewOne) {
    Queue q;
    engine::Weak<engine::GameObject> old(q.popup("Old"));
    q.h.runFor(1.2);
    ASSERT_TRUE(old->activeSelf());
    q.send(game::ZubMessageType::OnChangeScene);
    engine::Weak<engine::GameObject> fresh(q.popup("Fresh"));
    // The old popup was already forgotten at the scene change, so its end must not take Fresh from
    // the front of the queue.
    q.h.engine().destroy(*old);
    q.h.runFor(0.3);
    EXPECT_EQ(q.queue.ActiveElement(), "Fresh");
    EXPECT_TRUE(fresh->activeSelf());
}

TEST(PopupQueue, AHolderOpensItsScreenTheFirstTimeItShows) {
    Queue q;
    auto& placeholder = q.popup("Holder");
    auto& holder = placeholder.addComponent<game::PopupHolder>();
    int opened = 0;
    holder.onStart = [&] { ++opened; };
    q.h.runFor(1.0);
    EXPECT_EQ(opened, 0);
    q.h.runFor(0.3);
    EXPECT_EQ(opened, 1);
    // Hiding and showing the holder again must not open its screen a second time.
    placeholder.setActive(false);
    placeholder.setActive(true);
    q.h.step();
    EXPECT_EQ(opened, 1);
}

TEST(PopupQueue, OpenPlayPanelPlaysOnlyFromTheLastQueuedPopup) {
    Queue q;
    int plays = 0;
    auto& first = q.popup("First");
    auto& button = first.addComponent<game::OpenPlayPanel>();
    button.lobbyPlay = [&] { ++plays; };
    q.popup("Second");
    // Refused while Second is queued behind First. Once First gives up its slot a single popup is
    // left, and the same button plays.
    EXPECT_FALSE(button.OnClickPlay());
    q.h.runFor(1.2);
    first.getComponent<QueuePopup>()->FakeDestroy();
    EXPECT_TRUE(button.OnClickPlay());
    EXPECT_EQ(plays, 1);
}

}  // namespace
