// The backend client's state belongs to its engine: a new engine starts with none of the last one's.
#include <string>

#include <gtest/gtest.h>

#include "backend/timers/DurationWatcher.h"
#include "backend/analytics/EventItem.h"
#include "backend/analytics/EventQueue.h"
#include "backend/TavriClient.h"
#include "backend/TavriCore.h"
#include "backend/TavriInitialization.h"
#include "backend/config/TavriSettings.h"
#include "support/EngineHarness.h"
#include "support/MockBackend.h"

namespace backend {
namespace {

using testing_support::EngineHarness;

TEST(ClientState, TheEventQueueAndTheWatchersLiveAndDieWithTheirEngine) {
    {
        EngineHarness h;
        EventQueue::Shared().Enqueue(EventItem{});
        EXPECT_EQ(EventQueue::Shared().Count(), 1u);
        DurationWatcher::StartWatch("level");
        EXPECT_EQ(&DurationWatcher::GetInstance(), &DurationWatcher::GetInstance());
    }
    // Created only after the first harness has left its scope, so whatever it finds must have
    // outlived that engine.
    EngineHarness next;
    EXPECT_EQ(EventQueue::Shared().Count(), 0u);
    // Compared with a name that was never started, so the test does not depend on which value
    // stands for an unknown watch.
    EXPECT_EQ(DurationWatcher::StopWatch("level"), DurationWatcher::GetInstance().End("never-started"));
}

TEST(ClientState, AnEngineInsideAnotherHasItsOwnQueueUntilItGoes) {
    EngineHarness outer;
    // Shared returns the queue of the current engine. The reference stays usable while the inner
    // engine runs, because outer still owns this queue.
    EventQueue& outerQueue = EventQueue::Shared();
    outerQueue.Enqueue(EventItem{});
    {
        EngineHarness inner;
        EXPECT_NE(&EventQueue::Shared(), &outerQueue);
        EXPECT_EQ(EventQueue::Shared().Count(), 0u);
    }
    // When the inner engine is gone, the outer queue is current again, with its event untouched.
    EXPECT_EQ(&EventQueue::Shared(), &outerQueue);
    EXPECT_EQ(outerQueue.Count(), 1u);
}

TEST(ClientState, TheClientIsRegisteredWithItsEngineOnly) {
    // Declared outside the block so that the server outlives the engine and the client that talks
    // to it.
    testing_support::MockBackend mock;
    {
        EngineHarness h;
        auto* client = TavriInitialization::CreateClient(TavriSettings::LoadFromText(mock.settingsJson("app1")));
        ASSERT_NE(client, nullptr);
        h.step();
        EXPECT_EQ(TavriClient::GetInstance(), client);
        EXPECT_EQ(TavriCore::TryInstance(), client);
    }
    EngineHarness next;
    // Both lookups give null once the engine has gone, not a pointer to the old client.
    EXPECT_EQ(TavriClient::GetInstance(), nullptr);
    EXPECT_EQ(TavriCore::TryInstance(), nullptr);
}

}  // namespace
}  // namespace backend

TEST(ClientState, TheQueueIsTakenWholeInOrderedPages) {
    testing_support::EngineHarness h;
    auto& queue = backend::EventQueue::Shared();
    for (int i = 0; i < 7; ++i) queue.Enqueue(backend::EventItem("e" + std::to_string(i)));
    // Seven events in pages of three give 3, 3 and 1. The last page may be short, and the queue is
    // left empty.
    auto pages = queue.DequeuePages(3);
    EXPECT_EQ(queue.Count(), 0u);
    std::vector<std::vector<std::string>> names;
    for (const auto& page : pages) {
        names.emplace_back();
        for (const auto& e : page) names.back().push_back(*e.eventName);
    }
    EXPECT_EQ(names, (std::vector<std::vector<std::string>>{{"e0", "e1", "e2"}, {"e3", "e4", "e5"}, {"e6"}}));
    queue.Enqueue(backend::EventItem("x"));
    queue.Enqueue(backend::EventItem("y"));
    EXPECT_EQ(queue.DequeuePages(0).size(), 2u);  // a page size below 1 is taken as 1
    // An empty queue gives no pages at all, not one empty page.
    EXPECT_TRUE(queue.DequeuePages(10).empty());
}
