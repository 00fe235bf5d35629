/*
 * Checks how a message bus delivers: the order, changes to the subscriber list during a delivery,
 * handlers that throw, and nested and delayed sends. Fixture builds the bus in an engine harness
 * and hands out named Probe subscribers that write their name to one shared log, so a delivery
 * order can be compared as a list of strings. The scripts describe one situation each as data and
 * compare the logs of two sends in a row; the second log shows what a change made during the first
 * leaves behind. The tests after them cover delays, a second bus and the contents of Message.
 */
#include "data/bus/MessageManager.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

using testing_support::EngineHarness;

struct Bus;

// A subscriber that records its deliveries and may run an action while handling.
class Probe : public IMessageHandle {
public:
    Probe(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // The name and the counters are recorded before the action runs, so a delivery whose action
    // throws still shows up in the log.
    void Handle(const Message& message) override {
        log_.push_back(name_);
        ++count;
        last = message.type;
        if (action) action();
    }
    std::function<void()> action;
    BusSubscriptions subs;
    int count = 0;
    ZubMessageType last = ZubMessageType::OnGameEnd;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// The type the scripts subscribe to and send() uses by default. Its name is part of the error text
// BusScript expects.
constexpr auto kType = ZubMessageType::OnGameStart;

struct Fixture {
    EngineHarness h;
    // h has to be declared before this reference, because members are initialised in declaration
    // order and the bus lives on an object of that engine.
    MessageManager& bus = h.engine().createObject("MessageManager").addComponent<MessageManager>();
    std::vector<std::string> log;
    // Declared last, so the probes are destroyed first, while the log they refer to and the engine
    // still exist.
    std::map<std::string, std::unique_ptr<Probe>> probes;

    // The first use of a name creates its probe and later uses return the same one, so adding "A"
    // twice offers the bus the same handler twice.
    Probe& probe(const std::string& name) {
        auto& p = probes[name];
        if (!p) p = std::make_unique<Probe>(name, log);
        return *p;
    }
    void add(ZubMessageType type, const std::string& name) { probe(name).subs.Add(bus, type, probe(name)); }
    // Ends all subscriptions of the probe, whatever their type. An unused name gets a new probe
    // with nothing to clear, which is the case of the stranger "X".
    void remove(const std::string& name) { probe(name).subs.Clear(); }
    // The log is emptied first, so the result holds the names of this send alone; it is a copy
    // that the next send cannot change.
    std::vector<std::string> send(ZubMessageType type = kType) {
        log.clear();
        bus.SendMessage(Message(type));
        return log;
    }
};

// One script: who subscribes in which order, what each does while handling, and the delivery
// log of two sends in a row.
struct Script {
    const char* name;
    std::vector<std::string> subscribe;
    // Runs after all subscriptions and before the first send. It may be null.
    std::function<void(Fixture&)> arrange;
    std::vector<std::string> first;
    std::vector<std::string> second;
};

void PrintTo(const Script& c, std::ostream* os) { *os << c.name; }

class BusScript : public ::testing::TestWithParam<Script> {};

TEST_P(BusScript, DeliversInTheExpectedOrder) {
    const Script& s = GetParam();
    Fixture f;
    // Set for each script, although only the one with the throwing handler causes this error.
    f.h.expectError("MessageManager: a handler of OnGameStart failed: boom");
    for (const auto& name : s.subscribe) f.add(kType, name);
    if (s.arrange) s.arrange(f);
    EXPECT_EQ(f.send(), s.first);
    EXPECT_EQ(f.send(), s.second);
}

// Delivery goes from the last subscriber to the first, so an entry "below" the running handler is
// still waiting for its turn. With A, B, C, handler C runs first; if it removes A, then B must get
// the message exactly once and A not at all.
const Script kScripts[] = {
    {"LastSubscriberFirst", {"A", "B", "C"}, nullptr, {"C", "B", "A"}, {"C", "B", "A"}},
    {"NobodySubscribed", {}, nullptr, {}, {}},
    {"DuplicateSubscriptionIgnored", {"A", "B", "A"}, nullptr, {"B", "A"}, {"B", "A"}},
    {"RemovingAStrangerDoesNothing", {"A", "B"},
     [](Fixture& f) { f.remove("X"); }, {"B", "A"}, {"B", "A"}},
    {"RemovedBeforeSendIsSkipped", {"A", "B", "C"},
     [](Fixture& f) { f.remove("B"); }, {"C", "A"}, {"C", "A"}},
    {"HandlerRemovesItself", {"A", "B", "C"},
     [](Fixture& f) { f.probe("C").action = [&f] { f.remove("C"); }; },
     {"C", "B", "A"}, {"B", "A"}},
    {"HandlerRemovesOneBelowNoDoubleDelivery", {"A", "B", "C"},
     [](Fixture& f) { f.probe("C").action = [&f] { f.remove("A"); }; },
     {"C", "B"}, {"C", "B"}},
    {"HandlerRemovesAllOthersNoOutOfRange", {"A", "B", "C", "D"},
     [](Fixture& f) {
         // D runs first and removes the three that are still waiting, so the list shrinks from
         // four entries to one in the middle of the delivery.
         f.probe("D").action = [&f] {
             for (auto n : {"A", "B", "C"}) f.remove(n);
         };
     },
     {"D"}, {"D"}},
    {"HandlerRemovesOneAlreadyVisited", {"A", "B", "C"},
     [](Fixture& f) { f.probe("B").action = [&f] { f.remove("C"); }; },
     {"C", "B", "A"}, {"B", "A"}},
    {"NewSubscriberWaitsForTheNextMessage", {"A", "B"},
     [](Fixture& f) { f.probe("B").action = [&f] { f.add(kType, "N"); }; },
     {"B", "A"}, {"N", "B", "A"}},
    // A handler subscribed again during a delivery is a new subscriber: it waits for the next message.
    {"ResubscribedDuringDeliveryWaitsForTheNextMessage", {"A", "B", "C"},
     [](Fixture& f) {
         // A is still waiting when C removes and adds it again. It misses the first message and,
         // as the newest subscriber, comes first in the second. There C repeats the action after A
         // has run, and A is not called twice.
         f.probe("C").action = [&f] {
             f.remove("A");
             f.add(kType, "A");
         };
     },
     {"C", "B"}, {"A", "C", "B"}},
    {"ThrowingHandlerDoesNotStopTheOthers", {"A", "B", "C"},
     [](Fixture& f) { f.probe("B").action = [] { throw std::runtime_error("boom"); }; },
     {"C", "B", "A"}, {"C", "B", "A"}},
    {"NestedSendDeliversInsideTheOuterOne", {"A", "B"},
     [](Fixture& f) {
         // E listens to another type. It is logged between B and A because SendMessage delivers
         // the nested message before it returns to B's action.
         f.add(ZubMessageType::OnGameEnd, "E");
         f.probe("B").action = [&f] { f.bus.SendMessage(Message(ZubMessageType::OnGameEnd)); };
     },
     {"B", "E", "A"}, {"B", "E", "A"}},
};

// The script names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(MessageManager, BusScript, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageManager, ThrowingHandlerIsLoggedWithItsType) {
    Fixture f;
    f.add(kType, "A");
    f.probe("A").action = [] { throw std::runtime_error("bad data"); };
    // The exception does not leave the bus: send() returns normally, and the log holds both the
    // message type and the text of the exception.
    f.send();
    EXPECT_TRUE(f.h.log().contains("OnGameStart"));
    EXPECT_TRUE(f.h.log().contains("bad data"));
}

TEST(MessageManager, OneHandlerOnSeveralTypesGetsEachType) {
    Fixture f;
    auto& a = f.probe("A");
    a.subs.Add(f.bus, ZubMessageType::OnWinGame, a);
    a.subs.Add(f.bus, ZubMessageType::OnLoseGame, a);
    f.bus.SendMessage(Message(ZubMessageType::OnWinGame));
    EXPECT_EQ(a.last, ZubMessageType::OnWinGame);
    f.bus.SendMessage(Message(ZubMessageType::OnLoseGame));
    EXPECT_EQ(a.last, ZubMessageType::OnLoseGame);
    // The probe has no subscription for this type, so the count stays at the two earlier
    // deliveries.
    f.bus.SendMessage(Message(ZubMessageType::OnDataChange));
    EXPECT_EQ(a.count, 2);
}

TEST(MessageManager, DelayedSendWaitsWhileTimeStandsStill) {
    Fixture f;
    auto& a = f.probe("A");
    a.subs.Add(f.bus, ZubMessageType::OnClickPlay, a);
    // At scale 0 the delay of 0.5 s does not advance, however long the harness runs. Back at scale
    // 1, 0.4 s is still too short and 0.4 + 0.2 = 0.6 s is enough. The last second shows that the
    // message is sent once.
    f.h.engine().setTimeScale(0);
    f.bus.SendMessageWithDelay(Message(ZubMessageType::OnClickPlay), 0.5f);
    f.h.runFor(5);
    EXPECT_EQ(a.count, 0);
    f.h.engine().setTimeScale(1);
    f.h.runFor(0.4);
    EXPECT_EQ(a.count, 0);
    f.h.runFor(0.2);
    EXPECT_EQ(a.count, 1);
    f.h.runFor(1);
    EXPECT_EQ(a.count, 1);
}

TEST(MessageManager, DelayedSendFollowsTheTimeScale) {
    Fixture f;
    auto& a = f.probe("A");
    a.subs.Add(f.bus, ZubMessageType::OnGoToHomeScreen, a);
    // At scale 0.5 a delay of 1.0 s takes 2.0 s of running: 1.9 s counts as 0.95 s and delivers
    // nothing, 2.1 s counts as 1.05 s and delivers.
    f.h.engine().setTimeScale(0.5);
    f.bus.SendMessageWithDelay(Message(ZubMessageType::OnGoToHomeScreen), 1.0f);
    f.h.runFor(1.9);
    EXPECT_EQ(a.count, 0);
    f.h.runFor(0.2);
    EXPECT_EQ(a.count, 1);
}

TEST(MessageManager, DelayedSendIsLostWithTheBus) {
    Fixture f;
    auto& a = f.probe("A");
    a.subs.Add(f.bus, ZubMessageType::OnDataChange, a);
    f.bus.SendMessageWithDelay(Message(ZubMessageType::OnDataChange), 0.5f);
    // The pending message goes with the bus, while the probe and its subscriptions live on. f.bus
    // refers to a destroyed object afterwards and must not be used below.
    engine::destroy(f.bus.gameObject());
    f.h.runFor(1);
    EXPECT_EQ(a.count, 0);
    EXPECT_FALSE(MessageManager::HasInstance());
}

TEST(MessageManager, SecondBusLeavesTheFirstServing) {
    Fixture f;
    // Held weakly because the second bus is expected to be gone after one step, when a plain
    // reference would dangle.
    engine::Weak<MessageManager> second(&f.h.engine().createObject("MessageManager2").addComponent<MessageManager>());
    f.h.step();
    EXPECT_EQ(&MessageManager::Instance(), &f.bus);
    EXPECT_FALSE(second.get());
    f.add(kType, "A");
    EXPECT_EQ(f.send(), std::vector<std::string>{"A"});
}

TEST(Message, CarriesItsValuesByPositionAndType) {
    Message none(ZubMessageType::OnGameEnd);
    EXPECT_FALSE(none.data.has_value());
    // For a position that holds nothing, get returns null while at throws.
    EXPECT_EQ(none.get<int>(0), nullptr);
    EXPECT_THROW(none.at<int>(0), std::runtime_error);

    Message mission(ZubMessageType::OnProgressingMission, {3, 25});
    EXPECT_EQ(mission.size(), 2u);
    EXPECT_EQ(mission.at<int>(0), 3);
    EXPECT_EQ(mission.at<int>(1), 25);
    // The value at position 1 is an int, and get does not convert it: a request for another type
    // finds nothing.
    EXPECT_EQ(mission.get<float>(1), nullptr);
    EXPECT_THROW(mission.at<int>(2), std::runtime_error);

    Message bought(ZubMessageType::OnBuyIAP, {std::string("hotel_gems_1")});
    EXPECT_EQ(bought.at<std::string>(0), "hotel_gems_1");
}

TEST(ZubMessageType, HasTwentyFiveNamedValues) {
    EXPECT_STREQ(ToString(ZubMessageType::OnGameStart), "OnGameStart");
    EXPECT_STREQ(ToString(ZubMessageType::OnBuyIAP), "OnBuyIAP");
    EXPECT_STREQ(ToString(ZubMessageType::OnGetItemOrder), "OnGetItemOrder");
    EXPECT_EQ(static_cast<int32_t>(ZubMessageType::OnGetItemOrder), 24);
    // 24 is the last named value, so 25 is the first number past the end and must still give a
    // text.
    EXPECT_STREQ(ToString(static_cast<ZubMessageType>(25)), "Unknown");
    static_assert(sizeof(ZubMessageType) == 4);
}

}  // namespace
}  // namespace game
