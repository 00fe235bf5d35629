/*
 * Tests how saved event progress becomes lists of running and run-out events, and which calls
 * those lists cause on an event's controller. Progress is put in the record first, then events()
 * hands it to the controller; progress added afterwards needs another events() call. A recording
 * component stands under the controller's object and notes the calls in order. The share tests use
 * the same setup with the engine's share service.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/Paths.h"
#include "engine/device/Share.h"
#include "live/EventsController.h"
#include "live/IEventController.h"
#include "screens/GameBoot.h"

namespace {

using game::EventProgress;
using game::EventsController;

// Records the calls it receives.
class RecordingEvent : public engine::Component, public game::IEventController {
public:
    // Calls in the order received, with the event id where one is passed, so a test can check
    // order as well as presence.
    std::vector<std::string> calls;
    void InitEvent() override { calls.push_back("init"); }
    void SilentSpawnNotification() override { calls.push_back("notice"); }
    void SilentSpawn(int id) override { calls.push_back("lobby " + std::to_string(id)); }
    void GameplaySpawn(int id) override { calls.push_back("level " + std::to_string(id)); }
};

struct Registry : screens_test::GameBoot {
    RecordingEvent* event = nullptr;
    Registry() {
        auto& child = EventsController::Instance().gameObject().createChild("Recorder");
        // Starts inactive so that a test can see the controller switch it on for a running event.
        child.setActive(false);
        event = &child.addComponent<RecordingEvent>();
    }
    // Saved progress of events started `hoursAgo` for `hours`.
    void add(int id, double hoursAgo, int hours, bool done = false) {
        // The start is given in seconds. For example add(300002, 20, 10) starts 20 hours ago and
        // lasts 10, so it ran out 10 hours ago.
        EventProgress p(id, 0, hours, game::Utils::Now() - hoursAgo * 3600);
        p.isDone = done;
        record().eventProgresses.push_back(p);
    }
    EventsController& events() {
        auto& e = EventsController::Instance();
        e.InitializeEventController(record().eventProgresses);
        return e;
    }
};

TEST(EventRegistry, SplitsRunningAndRunOutEventsByStartKeepingTheSavedOrderOfEquals) {
    Registry r;
    const double now = game::Utils::Now();
    // Of the 10-hour events, 300001 started two hours ago and comes first; 300002 and 300003
    // started together and keep their saved order. The 1-hour events have run out: 300005 started
    // 2.5 hours ago, ahead of 300004 at two.
    r.record().eventProgresses = {EventProgress(300002, 0, 10, now - 3600), EventProgress(300001, 0, 10, now - 7200),
                                  EventProgress(300003, 0, 10, now - 3600), EventProgress(300004, 0, 1, now - 7200),
                                  EventProgress(300005, 0, 1, now - 9000)};
    r.record().eventProgresses.push_back(EventProgress(300006, 0, 10, now));
    // Done events belong to neither list, even with time left.
    r.record().eventProgresses.back().isDone = true;
    auto& e = r.events();
    EXPECT_EQ(e.ActiveEvents(), (std::vector<int>{300001, 300002, 300003}));
    EXPECT_EQ(e.OutdatedEvents(), (std::vector<int>{300005, 300004}));
    EXPECT_TRUE(r.event->gameObject().activeSelf());
    EXPECT_TRUE(e.HasTime(300002));
    EXPECT_FALSE(e.HasTime(300004));
    EXPECT_FALSE(e.HasTime(123));  // no such event
}

TEST(EventRegistry, ARunOutEventHasItsLobbyPassOnlyInItsOwnHotel) {
    Registry r;
    r.add(300002, 20, 10);  // ran out while the game was closed
    r.add(300001, 1, 10);
    auto& e = r.events();
    // The running event gets its lobby call for both arguments tried here, the run-out one for 2
    // alone, and then ahead of the running one.
    e.SilentSpawn(1);
    EXPECT_EQ(r.event->calls, (std::vector<std::string>{"notice", "lobby 300001"}));
    r.event->calls.clear();
    e.SilentSpawn(2);
    EXPECT_EQ(r.event->calls, (std::vector<std::string>{"notice", "lobby 300002", "lobby 300001"}));
    r.event->calls.clear();
    // A level start reaches the running event and leaves out the run-out one.
    r.bus().SendMessage(game::Message(game::ZubMessageType::OnGameStart));
    EXPECT_EQ(r.event->calls, (std::vector<std::string>{"level 300001"}));
}

TEST(EventRegistry, ARemovedEventLeavesTheListsAfterAShortWait) {
    Registry r;
    r.add(300001, 1, 10);
    auto& e = r.events();
    e.RemoveEvent(300001);
    // Removal is delayed, so code reading the list straight after RemoveEvent still finds the
    // event.
    EXPECT_EQ(e.ActiveEvents().size(), 1u);
    r.h.runFor(0.2);
    EXPECT_TRUE(e.ActiveEvents().empty());
}

TEST(EventShare, ACancelledShareLogsItsResultAndRunsNothing) {
    Registry r;
    auto& e = r.events();
    engine::Share::get().setResult(engine::ShareResult::NotShared);
    int shared = 0;
    e.ShareToFacebook("subject", "text", "link", false, [&] { ++shared; });
    r.h.runFor(0.1);
    EXPECT_EQ(shared, 0);
    EXPECT_TRUE(r.h.log().contains("Failed to share. Result: "));
    // The request did reach the share service; it is the result that keeps the callback from
    // running.
    ASSERT_EQ(engine::Share::get().shared().size(), 1u);
    EXPECT_TRUE(engine::Share::get().shared()[0].imagePath.empty());
}

TEST(EventShare, AShareWithTheScreenAttachesItsCaptureFromTheCacheFolder) {
    Registry r;
    auto& e = r.events();
    int shared = 0;
    e.ShareToFacebook("subject", "text", "link", true, [&] { ++shared; });
    r.h.runFor(0.1);
    EXPECT_EQ(shared, 1);
    ASSERT_EQ(engine::Share::get().shared().size(), 1u);
    const auto& request = engine::Share::get().shared()[0];
    EXPECT_EQ(request.subject, "subject");
    EXPECT_EQ(std::filesystem::path(request.imagePath),
              std::filesystem::path(engine::Paths::get().cacheDir()) / "sharedImg.png");
    // The path alone is not enough: the capture must have been written by the time the share is
    // recorded and checked here.
    EXPECT_TRUE(std::filesystem::is_regular_file(request.imagePath));
}

}  // namespace
