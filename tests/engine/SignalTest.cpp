/*
 * Pins down what a signal does when listeners are added or removed, or the signal itself is
 * destroyed, while an emit is running. A table of cases feeds one parameterised test, which emits
 * 1 and then 2 to three listeners and compares what was heard each time. Separate tests cover the
 * connection token that owns a listener, reverse and guarded delivery, and a shared variant used
 * from other threads.
 */
#include "engine/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Connection;
using engine::Signal;

// Three listeners A, B, C connected in that order; `during` runs inside B's call on the first emit.
struct World {
    // Held by pointer so that a case can destroy the signal in the middle of an emit.
    std::unique_ptr<Signal<int>> signal = std::make_unique<Signal<int>>();
    std::vector<std::string> heard;
    std::optional<Connection> a, b, c, added;
    std::function<void(World&)> during;
    int emits = 0;

    World() {
        a = signal->connect([this](int v) { heard.push_back("A" + std::to_string(v)); });
        b = signal->connect([this](int v) {
            heard.push_back("B" + std::to_string(v));
            if (during && emits == 1) {
                // Running the action from a local lets it store a new one in during without
                // overwriting the function that is being executed.
                auto once = std::move(during);
                once(*this);
            }
        });
        c = signal->connect([this](int v) { heard.push_back("C" + std::to_string(v)); });
    }
    void emit(int v) {
        // Counted before delivery, so listeners already see 1 during the first emit.
        ++emits;
        signal->emit(v);
    }
};

struct Case {
    const char* name;
    std::function<void(World&)> during;  // inside B, first emit
    std::vector<std::string> first, second;
};

// googletest picks up this overload and prints the case name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SignalRules : public ::testing::TestWithParam<Case> {};

TEST_P(SignalRules, DeliveryFollowsTheRules) {
    World w;
    w.during = GetParam().during;
    w.emit(1);
    EXPECT_EQ(w.heard, GetParam().first);
    w.heard.clear();
    // One case has destroyed the signal by now; heard then stays empty, as its second list
    // expects.
    if (w.signal) w.emit(2);
    EXPECT_EQ(w.heard, GetParam().second);
}

const Case kCases[] = {
    {"Nothing", nullptr, {"A1", "B1", "C1"}, {"A2", "B2", "C2"}},
    {"RemoveLaterDuringDelivery", [](World& w) { w.c->disconnect(); }, {"A1", "B1"}, {"A2", "B2"}},
    {"RemoveEarlierDuringDelivery", [](World& w) { w.a->disconnect(); }, {"A1", "B1", "C1"}, {"B2", "C2"}},
    {"RemoveItselfDuringDelivery", [](World& w) { w.b.reset(); }, {"A1", "B1", "C1"}, {"A2", "C2"}},
    {"AddDuringDelivery",
     [](World& w) { w.added = w.signal->connect([&w](int v) { w.heard.push_back("N" + std::to_string(v)); }); },
     {"A1", "B1", "C1"},
     {"A2", "B2", "C2", "N2"}},
    {"AddThenRemoveDuringDelivery",
     [](World& w) {
         // The new listener is not part of the emit in progress and is gone before the next one,
         // so N appears in neither list.
         w.added = w.signal->connect([&w](int v) { w.heard.push_back("N" + std::to_string(v)); });
         w.added->disconnect();
     },
     {"A1", "B1", "C1"},
     {"A2", "B2", "C2"}},
    {"NestedEmitRunsWholeThenTheOuterGoesOn", [](World& w) { w.signal->emit(9); },
     {"A1", "B1", "A9", "B9", "C9", "C1"},
     {"A2", "B2", "C2"}},
    {"RemoveDuringANestedEmit",
     [](World& w) {
         // The nested w.emit(9) raises emits from 0 to 1, so B runs this new action at B9 and
         // removes C. Both levels honour that: the nested emit ends at B9, and the outer one,
         // resuming after B1, does not deliver C1.
         w.during = [](World& x) { x.c->disconnect(); };
         w.emits = 0;  // the nested emit counts as the first again, so B runs `during` there
         w.emit(9);
     },
     {"A1", "B1", "A9", "B9"},
     {"A2", "B2"}},
    {"DisconnectAllDuringDelivery", [](World& w) { w.signal->disconnectAll(); }, {"A1", "B1"}, {}},
    {"SignalDestroyedDuringDelivery", [](World& w) { w.signal.reset(); }, {"A1", "B1"}, {}},
};

// The case name becomes the suffix of the test name, so names in the table must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Signal, SignalRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Signal, ATokenOutlivesItsSignalHarmlessly) {
    Connection token;
    {
        Signal<> s;
        token = s.connect([] {});
        EXPECT_TRUE(token.connected());
    }
    EXPECT_FALSE(token.connected());
    token.disconnect();  // nothing left to reach
    Connection moved = std::move(token);
    EXPECT_FALSE(moved.connected());
}

TEST(Signal, AMovedTokenKeepsTheListenerAndAReassignedOneDropsItsOld) {
    Signal<> s;
    int first = 0, second = 0;
    Connection a = s.connect([&] { ++first; });
    Connection b = std::move(a);
    EXPECT_FALSE(a.connected());  // NOLINT(bugprone-use-after-move): a moved token is empty
    EXPECT_TRUE(b.connected());
    s.emit();
    EXPECT_EQ(first, 1);
    // Assigning over a live token disconnects what it held, so first stays at 1 and the signal has
    // one listener, not two.
    b = s.connect([&] { ++second; });  // the first listener goes
    s.emit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(s.size(), 1u);
    {
        // The listener now belongs to a token that ends with this block, and its destructor
        // removes the listener.
        Connection gone = std::move(b);
    }
    EXPECT_TRUE(s.empty());
}

TEST(Signal, ReleasedListenersStayForTheSignalsLifeAndEmptyFunctionsConnectNothing) {
    Signal<int> s;
    int sum = 0;
    // The returned token is a temporary. Without release its destructor would disconnect the
    // listener at the end of this statement.
    s.connect([&](int v) { sum += v; }).release();
    Connection none = s.connect(nullptr);
    EXPECT_FALSE(none.connected());
    s.emit(3);
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(s.size(), 1u);
}

TEST(Signal, ReverseDeliveryRunsLastConnectedFirstUnderTheSameRules) {
    Signal<> s;
    std::vector<std::string> heard;
    Connection a = s.connect([&] { heard.push_back("A"); });
    Connection n;
    // B was connected last and so runs first. It removes A before A has its turn and adds N, which
    // does not join the emit in progress.
    Connection b = s.connect([&] {
        heard.push_back("B");
        a.disconnect();
        n = s.connect([&] { heard.push_back("N"); });
    });
    s.emitReverse();
    EXPECT_EQ(heard, (std::vector<std::string>{"B"}));
    heard.clear();
    // Removes N before the second pass, so B is again the only one heard.
    n.disconnect();
    s.emitReverse();
    EXPECT_EQ(heard, (std::vector<std::string>{"B"}));
}

TEST(Signal, AThrowingListenerEndsAPlainEmitButAGuardedOneGoesOn) {
    Signal<> s;
    int after = 0;
    Connection a = s.connect([] { throw std::runtime_error("boom"); });
    Connection b = s.connect([&] { ++after; });
    EXPECT_THROW(s.emit(), std::runtime_error);
    EXPECT_EQ(after, 0);
    int caught = 0;
    // The guard receives each listener as a callable and decides what to do with its exception.
    // Catching it here lets the second listener run, which the plain emit above did not reach.
    s.emitGuarded([&](auto& call) {
        try {
            call();
        } catch (const std::exception&) {
            ++caught;
        }
    });
    EXPECT_EQ(caught, 1);
    EXPECT_EQ(after, 1);
    // The failed plain emit left the signal sound: a disconnect now takes effect at once.
    a.disconnect();
    EXPECT_EQ(s.size(), 1u);
    s.emit();
    EXPECT_EQ(after, 2);
}

TEST(SharedSignal, ListenersOfAnotherThreadConnectAndDisconnect) {
    engine::SharedSignal<int> s;
    int sum = 0;
    Connection token;
    // Joining at once means that the threads never overlap, so sum and token need no lock. The
    // test covers use from another thread, not simultaneous use.
    std::thread([&] { token = s.connect([&](int v) { sum += v; }); }).join();
    s.emit(2);
    std::thread([&] { token.disconnect(); }).join();
    s.emit(5);
    EXPECT_EQ(sum, 2);
}

}  // namespace
