/*
 * Drives a state machine whose states are the child objects of the object it sits on: the current
 * state's child is active and its siblings are hidden. The tests switch by name, by index and by
 * stepping to the next child, then check the return value, the active flags and the listeners.
 * Probes on the children count activations, which shows whether a switch really left one state and
 * entered another. Most tests share one helper that builds the three children first and the
 * machine last.
 */
#include <gtest/gtest.h>

#include "engine/Fsm.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

// Counts how often its state is entered and left.
struct StateProbe : Component {
    int enters = 0, leaves = 0;
    void onEnable() override { ++enters; }
    void onDisable() override { ++leaves; }
};

// Builds a root with three states, at indexes 0 to 2 in the order of the names; probes and
// children share these indexes.
struct Machine {
    explicit Machine(Engine& e) : root(e.createObject("SubCanvasMenu")) {
        for (const char* n : {"EmptyState", "PlayPanelState", "SettingState"})
            probes.push_back(&root.createChild(n).addComponent<StateProbe>());
        // Added after the children, because the machine takes its first state from those present
        // at that moment. Added earlier, it would start with none, as the last test shows.
        fsm = &root.addComponent<Fsm>();
        // Creating the children and hiding all but the first already ran the callbacks.
        for (auto* p : probes) p->enters = p->leaves = 0;  // count from here on
    }
    GameObject& root;
    Fsm* fsm = nullptr;
    std::vector<StateProbe*> probes;
    bool shown(size_t i) const { return root.child(i).activeSelf(); }
};

}  // namespace

TEST(Fsm, StartsInTheFirstActiveChildWithTheOthersHidden) {
    EngineHarness h;
    Machine m(h.engine());
    EXPECT_EQ(m.fsm->currentIndex(), 0u);
    EXPECT_EQ(m.fsm->currentName(), "EmptyState");
    EXPECT_TRUE(m.shown(0));
    EXPECT_FALSE(m.shown(1));
    EXPECT_FALSE(m.shown(2));
}

TEST(Fsm, SwitchesByNameAndByIndex) {
    EngineHarness h;
    Machine m(h.engine());
    GameObject* s = m.fsm->switchState("SettingState");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s, &m.root.child(2));
    EXPECT_EQ(m.fsm->currentIndex(), 2u);
    EXPECT_TRUE(m.shown(2));
    EXPECT_FALSE(m.shown(0));
    EXPECT_EQ(m.probes[0]->leaves, 1);
    EXPECT_EQ(m.probes[2]->enters, 1);

    // The size_t makes it plain that this is the overload taking an index and not a name.
    EXPECT_EQ(m.fsm->switchState(size_t{1}), &m.root.child(1));
    EXPECT_EQ(m.fsm->currentName(), "PlayPanelState");
    EXPECT_TRUE(m.shown(1));
    EXPECT_FALSE(m.shown(2));
    EXPECT_EQ(m.probes[2]->leaves, 1);
    EXPECT_TRUE(m.fsm->isInState("PlayPanelState"));
}

TEST(Fsm, SwitchingToTheCurrentStateDoesNotReEnterIt) {
    EngineHarness h;
    Machine m(h.engine());
    m.fsm->switchState("PlayPanelState");
    int changes = 0;
    // Added after the first switch, so only the two repeated ones could be counted.
    m.fsm->addStateChangedListener([&](const std::string&, const std::string&) { ++changes; });
    EXPECT_EQ(m.fsm->switchState("PlayPanelState"), &m.root.child(1));
    EXPECT_EQ(m.fsm->switchState(size_t{1}), &m.root.child(1));
    EXPECT_EQ(m.probes[1]->enters, 1);
    EXPECT_EQ(m.probes[1]->leaves, 0);
    EXPECT_EQ(changes, 0);
}

TEST(Fsm, UnknownStatesLogAnErrorAndKeepTheState) {
    EngineHarness h;
    Machine m(h.engine());
    m.fsm->switchState("SettingState");
    EXPECT_EQ(m.fsm->switchState("ShopPanel"), nullptr);
    EXPECT_TRUE(h.log().contains("has no state 'ShopPanel'"));
    // An index past the last child is refused in the same way as an unknown name: null, an error
    // in the log, and no state left.
    EXPECT_EQ(m.fsm->switchState(size_t{9}), nullptr);
    EXPECT_TRUE(h.log().contains("index 9"));
    EXPECT_EQ(m.fsm->currentName(), "SettingState");
    EXPECT_TRUE(m.shown(2));
    EXPECT_EQ(m.probes[2]->leaves, 0);
}

TEST(Fsm, ListenersHearPreviousAndNewNames) {
    EngineHarness h;
    Machine m(h.engine());
    std::vector<std::pair<std::string, std::string>> heard;
    m.fsm->addStateChangedListener([&](const std::string& a, const std::string& b) { heard.emplace_back(a, b); });
    m.fsm->switchState("PlayPanelState");
    m.fsm->exit();
    // With no state left to leave, a second exit tells the listeners nothing: four calls make
    // three entries. No state is heard as an empty name.
    m.fsm->exit();
    m.fsm->switchState(size_t{0});
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(heard, (std::vector<P>{{"EmptyState", "PlayPanelState"}, {"PlayPanelState", ""}, {"", "EmptyState"}}));
}

TEST(Fsm, NextWalksTheChildrenInOrderThenExits) {
    EngineHarness h;
    Machine m(h.engine());
    EXPECT_EQ(m.fsm->next(), &m.root.child(1));
    EXPECT_EQ(m.fsm->next(), &m.root.child(2));
    // Past the last child there is no state to return, so the machine exits and hides all three
    // children.
    EXPECT_EQ(m.fsm->next(), nullptr);
    EXPECT_EQ(m.fsm->currentIndex(), Fsm::kNone);
    EXPECT_EQ(m.fsm->currentName(), "");
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(m.shown(i));
    EXPECT_EQ(m.fsm->next(), &m.root.child(0)) << "from no state the next is the first";
}

TEST(Fsm, AStateCanSwitchItsOwnMachine) {
    EngineHarness h;
    Machine m(h.engine());
    GameObject& state = m.root.child(0);
    // Looked up from a state, this gives the machine that owns it. The root carries a machine but
    // isn't a state of one, hence the null below.
    ASSERT_EQ(Fsm::machineOf(state), m.fsm);
    Fsm::machineOf(state)->switchState("SettingState");
    EXPECT_EQ(m.fsm->currentName(), "SettingState");
    EXPECT_EQ(Fsm::machineOf(m.root), nullptr);
}

TEST(Fsm, AMachineMadeBeforeItsChildrenStartsWithNoState) {
    EngineHarness h;
    auto& root = h.engine().createObject("Sub2Canvas");
    auto& fsm = root.addComponent<Fsm>();
    root.createChild("Empty");
    root.createChild("ShopPanel");
    EXPECT_EQ(fsm.currentIndex(), Fsm::kNone);
    EXPECT_EQ(fsm.switchState("ShopPanel"), &root.child(1));
    // Hidden although it was never the current state, so a switch can't rely on hiding the
    // previous state alone.
    EXPECT_FALSE(root.child(0).activeSelf());
}
