/*
 * Checks that each engine has at most one registered instance of a singleton component, found
 * through static lookups that follow the current engine. An instance registers when its object
 * wakes, a duplicate destroys itself, and destruction frees the place for a successor. Further
 * tests run two engines in one process and cover the lookup that logs a missing service, as well
 * as a handle that keeps track of the registered instance.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Singleton.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

// Records which hooks ran, so a test can tell that a rejected duplicate was neither registered nor
// enabled.
class Registry : public Singleton<Registry> {
public:
    int registrations = 0;
    bool enabled = false;
protected:
    void onRegistered() override { ++registrations; }
    void onEnable() override { enabled = true; }
};

}  // namespace

TEST(Singletons, InstanceIsTheFirstAwakeOne) {
    EngineHarness h;
    EXPECT_FALSE(Registry::HasInstance());
    EXPECT_EQ(Registry::TryInstance(), nullptr);
    EXPECT_THROW(Registry::Instance(), std::logic_error);
    auto& first = h.engine().createObject("first").addComponent<Registry>();
    EXPECT_EQ(&Registry::Instance(), &first);
    EXPECT_EQ(first.registrations, 1);
    EXPECT_TRUE(first.enabled);
}

TEST(Singletons, SecondInstanceDestroysItself) {
    EngineHarness h;
    auto& first = h.engine().createObject("first").addComponent<Registry>();
    auto& secondObject = h.engine().createObject("second");
    // The duplicate is marked destroyed before addComponent returns, yet its memory remains until
    // the engine steps. The checks that read second must therefore come before the step.
    auto& second = secondObject.addComponent<Registry>();
    EXPECT_TRUE(second.isDestroyed());
    EXPECT_FALSE(second.enabled);
    EXPECT_EQ(second.registrations, 0);
    EXPECT_TRUE(h.log().contains("A second"));
    h.step();
    EXPECT_EQ(&Registry::Instance(), &first);
    EXPECT_EQ(secondObject.getComponent<Registry>(), nullptr);
    EXPECT_FALSE(secondObject.isDestroyed());  // only the component goes
}

TEST(Singletons, ClearedWhenDestroyed) {
    EngineHarness h;
    auto& g = h.engine().createObject("first");
    g.addComponent<Registry>();
    engine::destroy(g);
    h.step();
    EXPECT_FALSE(Registry::HasInstance());
    auto& next = h.engine().createObject("next").addComponent<Registry>();
    EXPECT_EQ(&Registry::Instance(), &next);
}

TEST(Singletons, ReplacementMadeInTheFrameOfTheDestroyTakesOver) {
    EngineHarness h;
    auto& g = h.engine().createObject("old");
    g.addComponent<Registry>();
    engine::destroy(g);
    // The old instance is marked destroyed but not yet removed, and it must not turn the new one
    // into a duplicate.
    auto& next = h.engine().createObject("new").addComponent<Registry>();
    EXPECT_FALSE(next.isDestroyed());
    EXPECT_EQ(&Registry::Instance(), &next);
    h.step();
    // Asked again after the step, because the delayed teardown of the old instance must not clear
    // the place its successor has taken.
    EXPECT_EQ(&Registry::Instance(), &next);
}

TEST(Singletons, ClearedWhenTheEngineEnds) {
    {
        EngineHarness h;
        h.engine().createObject("first").addComponent<Registry>();
        EXPECT_TRUE(Registry::HasInstance());
    }
    EXPECT_FALSE(Registry::HasInstance());
}

TEST(Singletons, RegistersOnlyWhenItsObjectWakes) {
    EngineHarness h;
    auto& g = h.engine().createObject("sleeping");
    g.setActive(false);
    // A component added to an inactive object does not wake, so it registers when the object is
    // activated and not here.
    g.addComponent<Registry>();
    EXPECT_FALSE(Registry::HasInstance());
    g.setActive(true);
    EXPECT_TRUE(Registry::HasInstance());
}

TEST(Singletons, EachEngineInOneProcessHasItsOwn) {
    EngineHarness first;
    auto& inFirst = first.engine().createObject("first").addComponent<Registry>();
    {
        // Constructing this harness makes its engine the current one, and leaving the block hands
        // that role back to the first. The static lookups switch accordingly, without either
        // instance registering again.
        EngineHarness second;  // the current engine while it lives
        EXPECT_FALSE(Registry::HasInstance());
        auto& inSecond = second.engine().createObject("second").addComponent<Registry>();
        EXPECT_FALSE(inSecond.isDestroyed());  // not a second instance: another engine's
        EXPECT_EQ(&Registry::Instance(), &inSecond);
        EXPECT_EQ(inSecond.registrations, 1);
    }
    EXPECT_EQ(&Registry::Instance(), &inFirst);
    EXPECT_EQ(inFirst.registrations, 1);
}

TEST(Singletons, RequiredLookupLogsAMissingServiceOnceAndFindsARegisteredOne) {
    EngineHarness h;
    EXPECT_EQ(Registry::Required("ShopPanel"), nullptr);
    // A second caller gets null as well but adds no log line, so the message names ShopPanel,
    // which asked first. Unlike Instance, this lookup does not throw.
    EXPECT_EQ(Registry::Required("RewardPanel"), nullptr);
    EXPECT_EQ(Registry::TryInstance(), nullptr);  // the optional lookup stays quiet
    EXPECT_EQ(h.log().count("Missing service"), 1u);
    // Registry sits in an unnamed namespace, and the logged type name spells that out.
    EXPECT_TRUE(h.log().contains("Missing service (anonymous namespace)::Registry, required by ShopPanel"));
    auto& made = h.engine().createObject("registry").addComponent<Registry>();
    EXPECT_EQ(Registry::Required("ShopPanel"), &made);
}

TEST(Singletons, EachEngineReportsItsOwnMissingService) {
    // If the note that a service was already reported outlived its engine, the second run would
    // log nothing and the count would be 0.
    for (int run = 0; run < 2; ++run) {
        EngineHarness h;
        EXPECT_EQ(Registry::Required("ShopPanel"), nullptr);
        EXPECT_EQ(h.log().count("Missing service"), 1u);
    }
}

TEST(Singletons, KeptInstanceFollowsDestructionAndTheCurrentEngine) {
    EngineHarness first;
    // The handle is never assigned in this test, so each get has to find the right answer itself:
    // null before registration, after destruction and while an engine without an instance is
    // current.
    KeptInstance<Registry> kept;
    EXPECT_EQ(kept.get(), nullptr);
    auto& g = first.engine().createObject("first");
    auto& original = g.addComponent<Registry>();
    EXPECT_EQ(kept.get(), &original);  // found once it registers
    engine::destroy(g);
    first.step();
    EXPECT_EQ(kept.get(), nullptr);
    auto& next = first.engine().createObject("next").addComponent<Registry>();
    EXPECT_EQ(kept.get(), &next);
    {
        EngineHarness second;
        EXPECT_EQ(kept.get(), nullptr);  // another engine is current
        auto& inSecond = second.engine().createObject("second").addComponent<Registry>();
        EXPECT_EQ(kept.get(), &inSecond);
    }
    EXPECT_EQ(kept.get(), &next);
}
