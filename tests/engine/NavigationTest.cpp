/*
 * Steps an engine frame by frame and checks where agents walk and when triggers report contact. In
 * a navigation pass agents move first, then trigger pairs are compared at their new positions and
 * the enter and exit listeners run. Listeners may move, disable or destroy other objects in the
 * middle of a pass, and much of the code pins down which of those changes count at once and which
 * wait for the next pass. The mesh is reached through NavMesh::get(), so an EngineHarness is made
 * before it is used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/world/NavAgent.h"
#include "engine/world/NavMesh.h"
#include "engine/world/Trigger.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

// Two rooms joined by a corridor: x 0..10 y 0..4, x 10..20 y 1..2, x 20..30 y 0..4.
void lobbyMesh() {
    // The last rectangle is given from its upper right corner to its lower left one, so
    // fromCorners has to sort the coordinates. Neighbouring areas share an edge, at x = 10 and x =
    // 20.
    NavMesh::get().setAreas({NavRect::fromCorners(0, 0, 10, 4), NavRect::fromCorners(10, 1, 20, 2),
                             NavRect::fromCorners(30, 4, 20, 0)});
}

// The object belongs to the engine, so the returned reference must not be used after the harness
// goes or the object is destroyed.
NavAgent& makeAgent(EngineHarness& h, Vec3 at, float speed) {
    auto& g = h.engine().createObject("Clerk");
    g.setPosition(at);
    auto& a = g.addComponent<NavAgent>();
    a.setSpeed(speed);
    return a;
}

// With radius 1 on both sides, two of these touch when their centres are at most 2 apart. Creation
// order matters to callers: pairs are looked at in the order in which the triggers were made.
Trigger& makeTrigger(EngineHarness& h, const char* name, Vec3 at = {}) {
    auto& g = h.engine().createObject(name);
    g.setPosition(at);
    return g.addComponent<Trigger>(1.0f);
}

}  // namespace

TEST(NavMesh, WalkableAreaAndNearestPoint) {
    EngineHarness h;
    lobbyMesh();
    auto& mesh = NavMesh::get();
    EXPECT_TRUE(mesh.isWalkable({5, 2, 0}));
    EXPECT_TRUE(mesh.isWalkable({15, 1.5f, 0}));
    EXPECT_TRUE(mesh.isWalkable({30, 4, 0})) << "edges are walkable";
    EXPECT_FALSE(mesh.isWalkable({15, 3, 0}));

    struct Case { Vec3 p; float radius; std::optional<Vec3> expected; };
    // Distances behind the choices: from (12, 3.5) the corridor's top edge is 1.5 away and the
    // room's edge 2, so the corridor wins; from (10.5, 3.5) the room's edge is 0.5 away and wins.
    // A negative radius finds nothing, even for a point that is already walkable.
    const Case cases[] = {
        {{5, 2, 0.5f}, 4, Vec3{5, 2, 0.5f}},          // already walkable; z kept
        {{15, 3, 0}, 4, Vec3{15, 2, 0}},              // above the corridor
        {{12, 3.5f, 0}, 4, Vec3{12, 2, 0}},           // the corridor is nearer than the room's edge
        {{10.5f, 3.5f, 0}, 4, Vec3{10, 3.5f, 0}},     // the room's edge is nearer than the corridor
        {{5, 9, 0}, 4, std::nullopt},                 // 5 away: too far
        {{5, 9, 0}, 5, Vec3{5, 4, 0}},                // exactly at the radius
        {{-1, -1, 0}, 0, std::nullopt},
        {{5, 2, 0}, -1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.p.x << "," << c.p.y << " within " << c.radius);
        auto got = mesh.nearestWalkablePoint(c.p, c.radius);
        // Must be fatal: the block below dereferences the expected point whenever one was found.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.p.x << "," << c.p.y;
        if (got) {
            EXPECT_FLOAT_EQ(got->x, c.expected->x);
            EXPECT_FLOAT_EQ(got->y, c.expected->y);
            EXPECT_FLOAT_EQ(got->z, c.expected->z);
        }
    }
    mesh.clear();
    EXPECT_FALSE(mesh.nearestWalkablePoint({5, 2, 0}, 100).has_value()) << "an empty mesh has no walkable point";
}

TEST(NavAgent, ArrivesExactlyOnItsDestinationEvenWithLongFrames) {
    // The trip is about 7.6 long. At speed 2 a frame of 5 s could cover 10, so the step has to be
    // cut at the destination, while the short frames get there in many steps.
    for (double frame : {1.0 / 60, 0.3, 5.0}) {
        SCOPED_TRACE(frame);
        EngineHarness h;
        lobbyMesh();
        auto& agent = makeAgent(h, {1, 1, 0}, 2);
        int arrivals = 0;
        agent.addArrivalListener([&] { ++arrivals; });
        ASSERT_TRUE(agent.setDestination({8.3f, 3.1f, 0}));
        EXPECT_FALSE(agent.hasArrived());
        EXPECT_GT(agent.remainingDistance(), 7.f);
        h.runUntil([&] { return agent.hasArrived(); }, 20, frame);
        // Compared exactly and not within a tolerance: the last step must land on the destination
        // itself, not on a sum of rounded steps.
        EXPECT_EQ(agent.gameObject().position(), (Vec3{8.3f, 3.1f, 0}));
        EXPECT_EQ(arrivals, 1);
        EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.f);
        h.runFor(1, frame);
        // Standing on the destination for another second must not report the arrival again.
        EXPECT_EQ(arrivals, 1);
    }
}

TEST(NavAgent, WalksAtItsSpeedInGameTime) {
    EngineHarness h;
    lobbyMesh();
    auto& agent = makeAgent(h, {0, 2, 0}, 2);
    ASSERT_TRUE(agent.setDestination({10, 2, 0}));
    h.step(1.0);
    EXPECT_FLOAT_EQ(agent.gameObject().position().x, 2.f);
    EXPECT_FLOAT_EQ(agent.velocity().x, 2.f);
    // A frame still runs at time scale 0, but it has no game time in it, so the agent covers no
    // distance.
    h.engine().setTimeScale(0);
    h.step(1.0);
    EXPECT_FLOAT_EQ(agent.gameObject().position().x, 2.f);
    h.engine().setTimeScale(1);
    // Stopping keeps the destination: after it is lifted, half a second at speed 2 takes the agent
    // from 2 to 3 without a new setDestination, leaving 7 of the 10.
    agent.setStopped(true);
    h.step(1.0);
    EXPECT_FLOAT_EQ(agent.gameObject().position().x, 2.f);
    EXPECT_TRUE(agent.isStopped());
    agent.setStopped(false);
    h.step(0.5);
    EXPECT_FLOAT_EQ(agent.gameObject().position().x, 3.f);
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 7.f);
}

TEST(NavAgent, DestinationsAreSnappedOrRefused) {
    EngineHarness h;
    lobbyMesh();
    auto& agent = makeAgent(h, {1, 1, 0}, 4);
    agent.setSnapRadius(4);
    // The point lies 3 above the corridor's top edge, inside the snap radius of 4, and the corners
    // of the rooms are farther away.
    ASSERT_TRUE(agent.setDestination({15, 5, 0}));
    EXPECT_EQ(agent.destination(), (Vec3{15, 2, 0})) << "snapped to the nearest walkable point";
    EXPECT_FALSE(agent.setDestination({15, 50, 0}));
    EXPECT_EQ(agent.destination(), (Vec3{15, 2, 0})) << "an unreachable target keeps the previous destination";
    agent.setSnapRadius(0.5f);
    EXPECT_FALSE(agent.setDestination({15, 3, 0})) << "1 off the corridor is beyond a 0.5 snap";
    agent.warp({25, 2, 0});
    // A warp ends the trip to (15, 2), so the agent counts as arrived where it was put.
    EXPECT_TRUE(agent.hasArrived());
    EXPECT_EQ(agent.gameObject().position(), (Vec3{25, 2, 0}));
}

TEST(NavAgent, StoppingDistanceStopsShortAndInactiveAgentsDoNotMove) {
    EngineHarness h;
    lobbyMesh();
    auto& agent = makeAgent(h, {0, 0, 0}, 1);
    agent.setStoppingDistance(1);
    ASSERT_TRUE(agent.setDestination({4, 0, 0}));
    // Ten seconds at speed 1 would overshoot by far; the agent still halts at 3, one short of its
    // destination at 4, and counts as arrived there.
    h.step(10);
    EXPECT_TRUE(agent.hasArrived());
    EXPECT_EQ(agent.gameObject().position(), (Vec3{3, 0, 0}));

    auto& other = makeAgent(h, {0, 1, 0}, 1);
    ASSERT_TRUE(other.setDestination({4, 1, 0}));
    other.gameObject().setActive(false);
    h.step(1);
    EXPECT_EQ(other.gameObject().position(), (Vec3{0, 1, 0}));
    // The destination survives the inactive time. The second spent inactive is not made up: the
    // next one moves the agent by 1, not by 2.
    other.gameObject().setActive(true);
    h.step(1);
    EXPECT_EQ(other.gameObject().position(), (Vec3{1, 1, 0}));
}

TEST(Trigger, EntersAndExitsOncePerPairAfterAgentsMove) {
    EngineHarness h;
    lobbyMesh();
    // Made before the desk, so in a shared contact the guest's listener is called before the
    // desk's.
    auto& guest = makeAgent(h, {0, 2, 0}, 1);
    guest.gameObject().setTag("Customer");
    auto& guestTrigger = guest.gameObject().addComponent<Trigger>(0.5f);
    auto& desk = h.engine().createObject("Desk");
    desk.setPosition({3, 2, 0});
    auto& deskTrigger = desk.addComponent<Trigger>(0.5f);
    std::vector<std::string> events;
    deskTrigger.addEnterListener([&](Trigger* o) { events.push_back("enter " + o->gameObject().tag()); });
    deskTrigger.addExitListener([&](Trigger* o) { events.push_back(std::string("exit ") + (o ? o->gameObject().tag() : "?")); });
    guestTrigger.addEnterListener([&](Trigger* o) { events.push_back("guest enter " + o->gameObject().name()); });

    ASSERT_TRUE(guest.setDestination({6, 2, 0}));
    // The radii add up to 1, so that is the greatest distance at which these two touch.
    h.step(1.5);  // at 1.5: 1.5 apart, no contact
    EXPECT_TRUE(events.empty());
    h.step(0.6);  // at 2.1: 0.9 apart; the move of this frame counts
    EXPECT_EQ(events, (std::vector<std::string>{"guest enter Desk", "enter Customer"}));
    EXPECT_TRUE(NavMesh::get().touching(deskTrigger, guestTrigger));
    h.step(0.5);
    h.step(0.5);
    EXPECT_EQ(events.size(), 2u) << "one enter per pair";
    // The two half seconds before took the guest to 3.1, past the desk's centre but still in
    // contact; this one carries it out of reach.
    h.step(1.0);  // at 4.1: 1.1 apart
    EXPECT_EQ(events.back(), "exit Customer");
    EXPECT_EQ(deskTrigger.enters(), 1u);
    EXPECT_EQ(deskTrigger.exits(), 1u);
}

TEST(Trigger, DeactivatingOrDestroyingEitherSideEndsTheContact) {
    EngineHarness h;
    auto& ta = makeTrigger(h, "A");
    auto& a = ta.gameObject();
    auto& tb = makeTrigger(h, "B", {1, 0, 0});
    auto& b = tb.gameObject();
    auto& tc = makeTrigger(h, "C", {0, 1, 0});
    auto& c = tc.gameObject();
    std::vector<std::string> aEvents;
    ta.addEnterListener([&](Trigger* o) { aEvents.push_back("enter " + o->gameObject().name()); });
    // The other side can arrive as null when its object is already gone, so an exit listener has
    // to check before using it.
    ta.addExitListener([&](Trigger* o) { aEvents.push_back(std::string("exit ") + (o ? o->gameObject().name() : "gone")); });
    // B and C are about 1.41 apart, within the 2 that their radii allow, so all three pairs are in
    // contact after this step.
    h.step();
    EXPECT_EQ(aEvents, (std::vector<std::string>{"enter B", "enter C"}));
    EXPECT_EQ(tb.enters(), 2u) << "B touches A and C";

    b.setActive(false);
    EXPECT_EQ(aEvents.size(), 2u) << "exits come in the navigation phase";
    h.step();
    EXPECT_EQ(aEvents.back(), "exit B");
    EXPECT_EQ(tb.exits(), 0u) << "the deactivated side hears nothing";
    EXPECT_EQ(tc.exits(), 1u);

    h.engine().destroy(c);
    // Two steps, so that the contact has ended and the destroyed object has been dealt with before
    // the checks. C was destroyed outside a pass, and A's listener can still read its name.
    h.step();
    h.step();
    EXPECT_EQ(aEvents.back(), "exit C");
    EXPECT_EQ(ta.exits(), 2u);

    b.setActive(true);
    h.step();
    EXPECT_EQ(aEvents.back(), "enter B") << "back in contact after coming back";
    h.engine().destroy(a);
    h.step();
    h.step();
    // C is gone by now, so A was the one contact that B could lose. B's own deactivation earlier
    // added nothing to this count.
    EXPECT_EQ(tb.exits(), 1u);
    EXPECT_EQ(NavMesh::get().contactCount(), 0u);
}

TEST(Trigger, AFilterTagLimitsWhatATriggerHears) {
    EngineHarness h;
    auto& desk = h.engine().createObject("Desk");
    auto& td = desk.addComponent<Trigger>(1.0f);
    // The three triggers stand on the same spot, so contact alone can't tell them apart; the tag
    // decides that the desk hears the guest and not the clerk.
    td.setFilterTag("Customer");
    auto& clerk = h.engine().createObject("Clerk");
    clerk.setTag("Player");
    clerk.addComponent<Trigger>(1.0f);
    auto& guest = h.engine().createObject("Guest");
    guest.setTag("Customer");
    guest.addComponent<Trigger>(1.0f);
    h.step();
    EXPECT_EQ(td.enters(), 1u);
    h.engine().destroy(clerk);
    h.engine().destroy(guest);
    h.step();
    h.step();
    EXPECT_EQ(td.exits(), 1u) << "only the heard contact reports its end";
}

TEST(Trigger, PairsAfterAnEnterSeeWhatItsListenersMoved) {
    EngineHarness h;
    auto& ta = makeTrigger(h, "A");
    makeTrigger(h, "B", {1, 0, 0});
    auto& tc = makeTrigger(h, "C", {0, 1, 0});
    auto& c = tc.gameObject();
    std::vector<std::string> aEvents;
    ta.addEnterListener([&](Trigger* o) {
        aEvents.push_back("enter " + o->gameObject().name());
        // Positions are read as a pair's turn comes, not copied when the pass begins. Moved here,
        // C also misses its pair with B, which leaves A and B as the one contact.
        c.setPosition({10, 10, 0});  // out of reach before A's pair with C is looked at
    });
    h.step();
    EXPECT_EQ(aEvents, std::vector<std::string>{"enter B"});
    EXPECT_EQ(tc.enters(), 0u);
    EXPECT_EQ(NavMesh::get().contactCount(), 1u);
}

TEST(Trigger, StillTriggersReportNothingNewAndAMovedOrResizedOneIsSeenAtOnce) {
    EngineHarness h;
    auto& ta = makeTrigger(h, "A");
    auto& tb = makeTrigger(h, "B", {5, 0, 0});
    auto& b = tb.gameObject();
    makeTrigger(h, "C", {0, 1.5f, 0});  // touches A from the start and never moves
    std::vector<std::string> events;
    ta.addEnterListener([&](Trigger* o) { events.push_back("enter " + o->gameObject().name()); });
    ta.addExitListener([&](Trigger* o) { events.push_back("exit " + o->gameObject().name()); });
    using Events = std::vector<std::string>;
    // The steps run on one engine and build on each other, so their order can't be changed freely.
    // Each change is followed by exactly one pass.
    struct Step { const char* what; std::function<void()> change; Events expected; };
    // A and B at 1.5 apart touch with radii 1 + 1, but not with 0.2 + 1. Exits follow the age of
    // the contacts, so C comes before B, while enters follow the order in which the triggers were
    // made, so B comes before C. B and C stay about 2.12 apart at the nearest and never touch.
    const Step steps[] = {
        {"first pass", [] {}, {"enter C"}},
        {"all still", [] {}, {}},
        {"B put next to A", [&] { b.setPosition({1.5f, 0, 0}); }, {"enter B"}},
        {"all still again", [] {}, {}},
        {"A shrunk in place", [&] { ta.setRadius(0.2f); }, {"exit C", "exit B"}},  // in contact order
        {"A grown in place", [&] { ta.setRadius(1.0f); }, {"enter B", "enter C"}},
        {"B moved off and back within the frame", [&] {
             b.setPosition({9, 9, 0});
             b.setPosition({1.5f, 0, 0});
         }, {}},
        {"B taken away", [&] { b.setPosition({5, 0, 0}); }, {"exit B"}},
    };
    for (const auto& s : steps) {
        events.clear();
        s.change();
        h.step();
        EXPECT_EQ(events, s.expected) << s.what;
    }
    // Once when B was put next to A and once when A grew; the move off and back within one frame
    // did not count. A with C is the contact left at the end.
    EXPECT_EQ(tb.enters(), 2u);
    EXPECT_EQ(NavMesh::get().contactCount(), 1u);
}

TEST(Trigger, AStillAgentKeepsItsContactAndAMovingOneMeetsIt) {
    EngineHarness h;
    lobbyMesh();
    auto& waiting = makeAgent(h, {2, 2, 0}, 1);
    auto& waitingTrigger = waiting.gameObject().addComponent<Trigger>(0.5f);
    auto& walker = makeAgent(h, {8, 2, 0}, 2);
    auto& walkerTrigger = walker.gameObject().addComponent<Trigger>(0.5f);
    auto& desk = h.engine().createObject("Desk");
    desk.setPosition({2.5f, 2, 0});
    auto& deskTrigger = desk.addComponent<Trigger>(0.5f);
    h.step(0.1);
    EXPECT_EQ(deskTrigger.enters(), 1u) << "the waiting guest touches the desk";
    // This ends exactly 1 away from the desk, the sum of the two radii, so the enter expected
    // below also shows that touching at the very edge counts.
    ASSERT_TRUE(walker.setDestination({3.5f, 2, 0}));
    for (int i = 0; i < 40; ++i) h.step(0.1);  // arrives after 2.25 s, then stands still
    EXPECT_TRUE(walker.hasArrived());
    EXPECT_EQ(deskTrigger.enters(), 2u) << "the walker reached the desk";
    EXPECT_EQ(walkerTrigger.enters(), 1u) << "the desk only: the waiting guest is 1.5 away";
    EXPECT_EQ(waitingTrigger.enters(), 1u);
    EXPECT_EQ(deskTrigger.exits(), 0u);
    ASSERT_TRUE(waiting.setDestination({0, 2, 0}));
    // One second at speed 1 takes the waiting agent from 2 to 1, which is 1.5 from the desk. The
    // desk keeps its contact with the walker.
    for (int i = 0; i < 10; ++i) h.step(0.1);
    EXPECT_EQ(deskTrigger.exits(), 1u) << "the waiting guest walked off";
    EXPECT_EQ(waitingTrigger.exits(), 1u);
    EXPECT_EQ(NavMesh::get().contactCount(), 1u);
}

TEST(Trigger, AnExitListenerThatPutsATriggerBackStartsTheContactAgain) {
    EngineHarness h;
    auto& ta = makeTrigger(h, "A");
    auto& b = makeTrigger(h, "B", {1, 0, 0}).gameObject();
    std::vector<std::string> events;
    ta.addEnterListener([&](Trigger* o) { events.push_back("enter " + o->gameObject().name()); });
    ta.addExitListener([&](Trigger* o) {
        events.push_back("exit " + o->gameObject().name());
        // Exits are told before new contacts are looked for, so this move is seen in the same pass
        // and gives an enter right after the exit. B stands again where the pass before saw it, so
        // comparing with that older position would wrongly make it look unmoved.
        b.setPosition({1, 0, 0});  // back where the last pass saw it
    });
    h.step();
    h.step();
    b.setPosition({5, 0, 0});
    h.step();
    EXPECT_EQ(events, (std::vector<std::string>{"enter B", "exit B", "enter B"}));
    EXPECT_EQ(NavMesh::get().contactCount(), 1u);
}

TEST(Trigger, APairThatAnEnterListenerMovesTogetherMeetsInTheNextPass) {
    EngineHarness h;
    auto& ta = makeTrigger(h, "A", {-5, 0, 0});
    auto& a = ta.gameObject();
    auto& tb = makeTrigger(h, "B");
    auto& tc = makeTrigger(h, "C", {1, 0, 0});
    // B and C are the last pair looked at: A's pair with B was looked at before A moves.
    tc.addEnterListener([&](Trigger*) { a.setPosition({-1.5f, 0, 0}); });
    h.step();
    EXPECT_EQ(tb.enters(), 1u);
    EXPECT_EQ(ta.enters(), 0u);
    h.step();
    // The move came from a listener and not from between the frames, but it must still mark A as
    // moved for this second pass.
    EXPECT_EQ(ta.enters(), 1u) << "A was moved into B";
    EXPECT_EQ(tb.enters(), 2u);
}

TEST(Trigger, EntersAndExitsKeepTheirOrderAndFramesWhileOnlyAFewMove) {
    EngineHarness h;
    auto& still = h.engine().createObject("Still");
    auto& ts = still.addComponent<Trigger>(0.5f);
    std::vector<GameObject*> walkers;
    for (int i = 0; i < 3; ++i) {
        auto& w = h.engine().createObject("W" + std::to_string(i));
        w.setPosition({5.f + static_cast<float>(i) * 10, 0, 0});
        w.addComponent<Trigger>(0.5f);
        walkers.push_back(&w);
    }
    std::vector<std::string> events;
    // Shared with the listeners by reference, so that an event carries the number of the frame it
    // came in.
    int frame = 0;
    ts.addEnterListener([&](Trigger* o) { events.push_back(std::to_string(frame) + " enter " + o->gameObject().name()); });
    ts.addExitListener([&](Trigger* o) { events.push_back(std::to_string(frame) + " exit " + o->gameObject().name()); });
    // W0 walks in on frame 2 and out on frame 5; W1 jumps in on frame 3; W2 never comes near.
    const float w0[] = {5, 3, 0.8f, 0.5f, 0.9f, 1.2f, 1.2f};
    for (frame = 0; frame < 7; ++frame) {
        walkers[0]->setPosition({w0[frame], 0, 0});
        // At this moment W0 stands at 0.5, about 1.03 from W1, so the two walkers just miss each
        // other and no extra contact is counted.
        if (frame == 3) walkers[1]->setPosition({0, 0.9f, 0});
        walkers[2]->setPosition({30.f + static_cast<float>(frame), 0, 0});
        h.step();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"2 enter W0", "3 enter W1", "5 exit W0"}));
    // W1 has not moved since frame 3, and its contact with Still must last through the frames in
    // which others move.
    EXPECT_EQ(NavMesh::get().contactCount(), 1u);
}

TEST(Trigger, ASideDeactivatedOrDestroyedByAnotherSidesListenerEndsInTheNextPass) {
    for (bool destroyIt : {false, true}) {
        SCOPED_TRACE(destroyIt ? "destroyed" : "deactivated");
        EngineHarness h;
        auto& ta = makeTrigger(h, "A");
        auto& tb = makeTrigger(h, "B", {1, 0, 0});
        auto& b = tb.gameObject();
        auto& tc = makeTrigger(h, "C", {0, 1, 0});
        auto& c = tc.gameObject();
        std::vector<std::string> events;
        auto log = [&](const char* who, const char* what) {
            // who and what are captured by value because they are parameters of the outer lambda,
            // which has returned by the time an event comes. The list itself is shared by
            // reference.
            return [&events, who, what](Trigger* o) {
                events.push_back(std::string(who) + " " + what + " " + (o ? o->gameObject().name() : "gone"));
            };
        };
        ta.addEnterListener(log("A", "enter"));
        ta.addExitListener(log("A", "exit"));
        tb.addEnterListener(log("B", "enter"));
        tc.addEnterListener(log("C", "enter"));
        tc.addExitListener(log("C", "exit"));
        // A meets B first: B's own listener then takes C away before C's pairs are looked at.
        tb.addEnterListener([&](Trigger* o) {
            // Acts on the meeting with A and ignores others, so C is taken away at one known point
            // of the pass.
            if (o != &ta) return;
            if (destroyIt) h.engine().destroy(c);
            else c.setActive(false);
        });
        h.step();
        // C touched both A and B by distance, but was gone before its pairs came up, so nobody
        // enters it and no exit for it may follow later.
        EXPECT_EQ(events, (std::vector<std::string>{"A enter B", "B enter A"}));
        events.clear();
        h.step();
        EXPECT_TRUE(events.empty()) << "nothing new while all stand still";
        b.setPosition({5, 0, 0});
        h.step();
        // B has no exit listener, so its side of the end is not in the list.
        EXPECT_EQ(events, (std::vector<std::string>{"A exit B"}));
        EXPECT_EQ(NavMesh::get().contactCount(), 0u);
    }
}

TEST(Trigger, AnExitListenerThatDestroysAThirdSideEndsItsContactInTheNextPass) {
    EngineHarness h;
    auto& ta = makeTrigger(h, "A");
    auto& a = ta.gameObject();
    auto& tb = makeTrigger(h, "B", {1, 0, 0});
    auto& b = tb.gameObject();
    auto& c = makeTrigger(h, "C", {0, 1, 0}).gameObject();
    std::vector<std::string> events;
    ta.addEnterListener([&](Trigger* o) { events.push_back("enter " + o->gameObject().name()); });
    ta.addExitListener([&](Trigger* o) {
        events.push_back("exit " + (o ? o->gameObject().name() : std::string("gone")));
        // Later exits stop here. One of them is the null exit for C itself, and by then the
        // reference c must not be used again.
        if (o != &tb) return;
        h.engine().destroy(c);  // C leaves while the exits of this pass are told
        b.setPosition({1, 0, 0});
    });
    h.step();
    b.setPosition({5, 0, 0});
    // A and C are now 1.5 apart, still within reach, so the contact does not end by distance; what
    // ends it is the destruction of C.
    a.setPosition({0, -0.5f, 0});  // A moves too: its contact with C holds
    h.step();
    // The exit and second enter of B come from one pass, while C's exit is not there yet although
    // C was destroyed during that pass.
    EXPECT_EQ(events, (std::vector<std::string>{"enter B", "enter C", "exit B", "enter B"}));
    h.step();
    EXPECT_EQ(events.back(), "exit gone") << "the destroyed side ends in the next pass";
    EXPECT_EQ(ta.exits(), 2u);
    // A and B remain: B was put back at (1, 0), about 1.12 from where A now stands.
    EXPECT_EQ(NavMesh::get().contactCount(), 1u);
}

TEST(NavMesh, AgentsAddedOrRemovedByAnArrivalMoveAsListedWhenThePassBegan) {
    EngineHarness h;
    lobbyMesh();
    // Made first, so it moves first in the pass and its arrival listener runs before the turn of
    // the other agents.
    auto& first = makeAgent(h, {1, 1, 0}, 1);
    auto& second = makeAgent(h, {1, 2, 0}, 1);
    auto& third = makeAgent(h, {1, 3, 0}, 1);
    NavAgent* late = nullptr;
    first.addArrivalListener([&] {
        second.setEnabled(false);  // listed: skipped, as it is no longer enabled
        third.setEnabled(false);   // listed, and back at once: still moves in this pass
        third.setEnabled(true);
        late = &makeAgent(h, {1, 0, 0}, 1);  // not listed: moves from the next pass
        // A failed ASSERT leaves just this lambda and not the test around it; late is already set
        // by then.
        ASSERT_TRUE(late->setDestination({5, 0, 0}));
    });
    // The destination is where the agent stands, so it arrives in the very next pass and the
    // listener runs there.
    ASSERT_TRUE(first.setDestination({1, 1, 0}));
    ASSERT_TRUE(second.setDestination({5, 2, 0}));
    ASSERT_TRUE(third.setDestination({5, 3, 0}));
    h.step(1);
    EXPECT_EQ(second.gameObject().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(third.gameObject().position(), (Vec3{2, 3, 0}));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->gameObject().position(), (Vec3{1, 0, 0}));
    // The enabled agents are counted: first, third and late, but not second.
    EXPECT_EQ(NavMesh::get().agentCount(), 3u);
    h.step(1);
    EXPECT_EQ(late->gameObject().position(), (Vec3{2, 0, 0}));
    EXPECT_EQ(third.gameObject().position(), (Vec3{3, 3, 0}));
}

TEST(NavAgent, TheSameDestinationAgainWalksOnOrArrivesAgainAsAFreshOne) {
    EngineHarness h;
    lobbyMesh();
    auto& agent = makeAgent(h, {1, 2, 0}, 1);
    int arrivals = 0;
    agent.addArrivalListener([&] { ++arrivals; });
    const Vec3 target{4, 2, 0};
    ASSERT_TRUE(agent.setDestination(target));
    h.step(1);
    // Asking again on the way must not restart the trip: the agent goes on from 2 to 3 in the next
    // second.
    ASSERT_TRUE(agent.setDestination(target)) << "while moving";
    EXPECT_FALSE(agent.hasArrived());
    h.step(1);
    EXPECT_EQ(agent.gameObject().position(), (Vec3{3, 2, 0}));
    h.step(1);
    EXPECT_EQ(arrivals, 1);
    ASSERT_TRUE(agent.setDestination(target)) << "after arriving";
    // The arrival waits for the next pass even though there is no distance to cover; code that
    // sends an agent to its own position must not expect hasArrived at once.
    EXPECT_FALSE(agent.hasArrived());
    h.step(1);
    EXPECT_EQ(arrivals, 2) << "arrives again where it stands";
    agent.warp({8, 2, 0});
    // The warp took the agent away from the target, so an earlier arrival there must not be
    // reused: it has to walk back from 8.
    ASSERT_TRUE(agent.setDestination(target)) << "after a warp";
    EXPECT_EQ(agent.destination(), target);
    h.step(1);
    EXPECT_EQ(agent.gameObject().position(), (Vec3{7, 2, 0}));
    EXPECT_FALSE(agent.setDestination({15, 50, 0}));
    EXPECT_EQ(agent.destination(), target) << "refused twice alike";
    // Asked twice so that a remembered refusal gives the same answer as the first. The trip to the
    // older target goes on meanwhile.
    EXPECT_FALSE(agent.setDestination({15, 50, 0}));
    EXPECT_FALSE(agent.hasArrived());
}

TEST(NavAgent, TheSameTargetIsSnappedAnewOnceTheAreasOrTheSnapRadiusChange) {
    EngineHarness h;
    lobbyMesh();
    auto& agent = makeAgent(h, {1, 1, 0}, 1);
    agent.setSnapRadius(4);
    const Vec3 target{15, 5, 0};
    ASSERT_TRUE(agent.setDestination(target));
    EXPECT_EQ(agent.destination(), (Vec3{15, 2, 0}));
    auto& mesh = NavMesh::get();
    struct Case { const char* what; std::function<void()> change; std::optional<Vec3> expected; };
    // The target never changes, so an answer remembered from the call before would be wrong in
    // each case. The added area contains the target itself; the new corridor reaches up to y = 3,
    // which is 2 away, so a snap radius of 1 refuses it and 4 accepts it.
    const Case cases[] = {
        {"an area added", [&] { mesh.addArea(NavRect::fromCorners(14, 4, 16, 6)); }, Vec3{15, 5, 0}},
        {"the areas set anew", [&] { mesh.setAreas({NavRect::fromCorners(10, 1, 20, 3)}); }, Vec3{15, 3, 0}},
        {"a smaller snap radius", [&] { agent.setSnapRadius(1); }, std::nullopt},
        {"the snap radius back", [&] { agent.setSnapRadius(4); }, Vec3{15, 3, 0}},
        {"the areas cleared", [&] { mesh.clear(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        c.change();
        bool ok = agent.setDestination(target);
        EXPECT_EQ(ok, c.expected.has_value()) << c.what;
        if (ok && c.expected) {
            EXPECT_EQ(agent.destination(), *c.expected) << c.what;
        }
    }
    // The mesh is empty here, so this is refused. The call with the same target after the areas
    // return must not repeat that refusal.
    EXPECT_FALSE(agent.setDestination({-0.f, 0, 0}));
    mesh.setAreas({NavRect::fromCorners(-1, -1, 1, 1)});
    ASSERT_TRUE(agent.setDestination({0, 0, 0}));
    ASSERT_TRUE(agent.setDestination({-0.f, 0, 0}));
    // The sign bit is read because 0 and -0 compare equal, so a comparison of positions could not
    // tell whether the second target was taken over.
    EXPECT_TRUE(std::signbit(agent.destination().x)) << "-0 is its own target, not 0's";
}

TEST(Trigger, ATriggerAnExitListenerTakesAwayAfterItMovedMeetsItsNewNeighbourWhenItComesBack) {
    EngineHarness h;
    auto& ta = makeTrigger(h, "A");
    auto& b = makeTrigger(h, "B", {1, 0, 0}).gameObject();
    auto& tc = makeTrigger(h, "C", {20, 0, 0});
    auto& c = tc.gameObject();
    makeTrigger(h, "D", {10, 0, 0});
    // Takes C away in the pass in which its new position would have been compared, before its pair
    // with D is reported.
    ta.addExitListener([&](Trigger*) { c.setActive(false); });
    h.step();
    h.step();
    EXPECT_EQ(ta.enters(), 1u);
    b.setPosition({5, 0, 0});   // A's contact ends in this pass...
    c.setPosition({11, 0, 0});  // ...in which C comes next to D, and is taken away by A's exit
    h.step();
    EXPECT_EQ(tc.enters(), 0u);
    c.setActive(true);
    // C does not move between the two passes. Had the pass before marked its new position as dealt
    // with, C would look unmoved now and the contact with D would never start.
    h.step();
    EXPECT_EQ(tc.enters(), 1u) << "back, C is seen where it now stands";
}

// An agent rests on a point only while nothing about it could tell a fresh trip there from none: no path,
// not stopped, moved by the mesh, nobody listening for arrivals, no parent, and standing on the point's bits.
TEST(NavAgent, RestsOnAPointOnlyWhereASendThereCouldNotBeTold) {
    const Vec3 spot{5, 2, 0.01f};
    struct Case {
        const char* what;
        std::function<void(NavAgent&, EngineHarness&)> change;
        Vec3 asked;
        bool rests;
    };
    // Two rows are about comparing floats. Zero and minus zero are equal by value but differ in
    // their bits, so the agent does not rest there. A NaN is not equal even to itself, so standing
    // on one never counts as resting. The second row differs from the resting point in z alone.
    const Case cases[] = {
        {"arrived and standing on it", [](NavAgent&, EngineHarness&) {}, spot, true},
        {"another point", [](NavAgent&, EngineHarness&) {}, Vec3{5, 2, 0.02f}, false},
        {"minus zero where it stands on zero", [](NavAgent& a, EngineHarness&) { a.warp({5, 2, 0}); },
         Vec3{5, 2, -0.f}, false},
        {"not a number", [](NavAgent& a, EngineHarness&) { a.warp({std::nanf(""), 2, 0.01f}); },
         Vec3{std::nanf(""), 2, 0.01f}, false},
        {"a path", [](NavAgent& a, EngineHarness&) { a.setDestination({8, 2, 0}); }, spot, false},
        {"stopped", [](NavAgent& a, EngineHarness&) { a.setStopped(true); }, spot, false},
        {"an arrival listener", [](NavAgent& a, EngineHarness&) { a.addArrivalListener([] {}); }, spot, false},
        {"disabled", [](NavAgent& a, EngineHarness&) { a.setEnabled(false); }, spot, false},
        {"inactive", [](NavAgent& a, EngineHarness&) { a.gameObject().setActive(false); }, spot, false},
        {"a parent", [](NavAgent& a, EngineHarness& h) {
             auto& holder = h.engine().createObject("Holder");
             holder.setPosition({0.3f, 0.7f, 0});
             a.gameObject().setParent(&holder);
         }, spot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineHarness h;
        lobbyMesh();
        auto& agent = makeAgent(h, {1, 2, 0}, 4);
        ASSERT_TRUE(agent.setDestination(spot));
        // The way is about 4 long at speed 4, so it takes roughly a second of the 5 allowed.
        h.runUntil([&] { return agent.hasArrived(); }, 5);
        // The agent starts at z = 0, so an exact match shows that arriving takes over the
        // destination's z as well. The first row relies on that.
        ASSERT_EQ(agent.gameObject().position(), spot);
        c.change(agent, h);
        EXPECT_EQ(agent.restsOn(c.asked), c.rests);
    }
}

// The navigation pass keeps its lists of the live triggers and agents between frames: each change of
// what is live (enabled, active through the parents, destroyed, added) is seen in the next pass.
TEST(Trigger, StillTriggersHearEveryChangeOfWhatIsLive) {
    struct Case {
        const char* what;
        std::function<void(EngineHarness&, Trigger& b, GameObject& holder)> change, back;
        const char* expected;  // A's events after the change, then after the way back
    };
    // After a component is destroyed its reference must not be used, so the way back does nothing
    // in that row. In the last row B's own settings stay untouched and it moves because its parent
    // does, which must count as a move of the trigger.
    const Case cases[] = {
        {"B disabled", [](EngineHarness&, Trigger& b, GameObject&) { b.setEnabled(false); },
         [](EngineHarness&, Trigger& b, GameObject&) { b.setEnabled(true); }, "exit B, enter B"},
        {"B's parent deactivated", [](EngineHarness&, Trigger&, GameObject& holder) { holder.setActive(false); },
         [](EngineHarness&, Trigger&, GameObject& holder) { holder.setActive(true); }, "exit B, enter B"},
        {"B destroyed", [](EngineHarness& h, Trigger& b, GameObject&) { h.engine().destroy(b); },
         [](EngineHarness&, Trigger&, GameObject&) {}, "exit B"},
        {"a trigger added next to A",
         [](EngineHarness& h, Trigger&, GameObject&) { makeTrigger(h, "C", {0, 1, 0}); },
         [](EngineHarness&, Trigger&, GameObject&) {}, "enter C"},
        {"B's parent moved off and back",
         [](EngineHarness&, Trigger&, GameObject& holder) { holder.setPosition({5, 0, 0}); },
         [](EngineHarness&, Trigger&, GameObject& holder) { holder.setPosition({}); }, "exit B, enter B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineHarness h;
        auto& ta = makeTrigger(h, "A");
        auto& holder = h.engine().createObject("Holder");
        auto& bObject = holder.createChild("B");
        bObject.setPosition({1, 0, 0});
        auto& tb = bObject.addComponent<Trigger>(1.0f);
        std::string events;
        auto note = [&](const char* what, Trigger* o) {
            events += (events.empty() ? "" : ", ") + std::string(what) + " " + (o ? o->gameObject().name() : "gone");
        };
        ta.addEnterListener([&](Trigger* o) { note("enter", o); });
        ta.addExitListener([&](Trigger* o) { note("exit", o); });
        h.step();
        // A second pass with nothing changed must add no event; the same doubled stepping follows
        // the change and the way back, so a repeated enter or exit would show up in the text.
        h.step();
        ASSERT_EQ(events, "enter B");
        events.clear();
        c.change(h, tb, holder);
        h.step();
        h.step();
        c.back(h, tb, holder);
        h.step();
        h.step();
        EXPECT_EQ(events, c.expected);
    }
}

TEST(NavAgent, WalkingAgentsFollowEveryChangeOfWhatIsLive) {
    struct Case {
        const char* what;
        std::function<void(EngineHarness&, NavAgent&, GameObject& holder)> change;
        float x;  // where the agent stands after 2 s (walking 1 a second, changed after 1 s)
    };
    const Case cases[] = {
        {"nothing", [](EngineHarness&, NavAgent&, GameObject&) {}, 3},
        {"disabled", [](EngineHarness&, NavAgent& a, GameObject&) { a.setEnabled(false); }, 2},
        {"its parent deactivated", [](EngineHarness&, NavAgent&, GameObject& holder) { holder.setActive(false); }, 2},
        {"its component destroyed", [](EngineHarness& h, NavAgent& a, GameObject&) { h.engine().destroy(a); }, 2},
        {"another agent added", [](EngineHarness& h, NavAgent&, GameObject&) { makeAgent(h, {0, 3, 0}, 1); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineHarness h;
        lobbyMesh();
        auto& holder = h.engine().createObject("Holder");
        auto& walker = holder.createChild("Walker");
        walker.setPosition({1, 2, 0});
        // The agent sits on a child, so a change to the parent reaches it without any call on the
        // agent.
        auto& agent = walker.addComponent<NavAgent>();
        agent.setSpeed(1);
        ASSERT_TRUE(agent.setDestination({9, 2, 0}));
        h.step(0.5);
        h.step(0.5);
        // The walker stands at x = 2 by now. If the change takes it out of the pass it stays
        // there; otherwise the last second brings it to 3.
        c.change(h, agent, holder);
        h.step(0.5);
        h.step(0.5);
        // Read from the object and not from the agent, whose component is destroyed in one of the
        // cases.
        EXPECT_FLOAT_EQ(walker.position().x, c.x);
    }
}
