#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/world/NavAgent.h"
#include "engine/world/NavMesh.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/FollowerController.h"
#include "stations/StationWorld.h"

namespace game {
namespace {

TEST(FollowerController, ACompanionIsSentBehindItsGuestAgainWhenTheGuestMovesItsOwnPathOrTheWalkableAreasChange) {
    StationWorld w;
    auto& guest = w.SpawnGuest({0, 0, 0}, CustomerState::Start);
    auto& object = w.h.engine().createObject("Companion");
    object.setPosition({-3, 0, 0});
    auto& agent = object.addComponent<engine::NavAgent>();
    agent.setSpeed(30);
    auto& companion = object.addComponent<FollowerController>();
    guest.AssignFollower(companion);
    // The guest faces its default side: the companion stands half a unit to its +x, a little back.
    const engine::Vec3 behind{0.5f, 0, 0.3f};
    ASSERT_TRUE(w.RunUntil([&] { return !agent.hasPath() && object.position() == behind; }, 2));
    EXPECT_EQ(agent.destination(), behind);

    agent.setDestination({5, 5, 0});
    w.h.step();
    EXPECT_EQ(agent.destination(), behind);

    guest.gameObject().setPosition({2, 1, 0});
    w.h.step();
    EXPECT_EQ(agent.destination(), engine::Vec3(2.5f, 1, 0.3f));

    // The point behind now lies off the walkable area and snaps to its edge.
    engine::NavMesh::get().setAreas({engine::NavRect::fromCorners(-50, -50, 2.25f, 50)});
    w.h.step();
    EXPECT_EQ(agent.destination(), engine::Vec3(2.25f, 1, 0.3f));
    engine::NavMesh::get().setAreas({engine::NavRect::fromCorners(-50, -50, 50, 50)});
    w.h.step();
    EXPECT_EQ(agent.destination(), engine::Vec3(2.5f, 1, 0.3f));
    ASSERT_TRUE(w.RunUntil([&] { return object.position() == engine::Vec3(2.5f, 1, 0.3f); }, 2));
}

}  // namespace
}  // namespace game
