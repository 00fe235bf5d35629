/*
 * Checks the behaviour MachineBase gives its stations: answering the shared messages and resetting
 * for a level. PlainStation overrides the station-specific work with empty bodies, so what the
 * tests see comes from the base. The fixture's station gets two separate dials, which lets a test
 * tell by pointer which one is current.
 */
#include "simulation/stations/MachineBase.h"

#include <string>

#include <gtest/gtest.h>

#include "data/bus/Message.h"
#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"
#include "simulation/visuals/RoundClockController.h"
#include "simulation/SimulationFixture.h"

namespace {

class PlainStation : public game::MachineBase {
public:
    void Work() override {}
    void CompleteWork() override {}
    void InitMachine() override {}
};

class MachineBaseTest : public simtest::SimulationTest {
protected:
    PlainStation& station() {
        auto& o = h.engine().createObject("Station");
        auto& s = o.addComponent<PlainStation>();
        // The id is also the Prefs key of the upgrade pop and the id of the machine row that a
        // test adds.
        s.id = 4242;
        s.isMachineUnlocked = true;
        s.workDurationBase = 4;
        s.workClockNormal = &o.createChild("Normal").addComponent<game::RoundClockController>();
        s.workClockBoost = &o.createChild("Boost").addComponent<game::RoundClockController>();
        return s;
    }
    static game::Message message(game::ZubMessageType type) { return game::Message(type); }
};

TEST_F(MachineBaseTest, SharedMessagesPlayPauseAndTheUpgradePopAreAnsweredAlike) {
    auto& s = station();
    engine::Prefs::get().setInt("4242", 1);  // an upgrade pop is pending
    EXPECT_TRUE(s.HandleShared(message(game::ZubMessageType::OnGameStart)));
    // The default of -1 tells a flag reset to 0 from a key that is gone.
    EXPECT_EQ(engine::Prefs::get().getInt("4242", -1), 0) << "the pop is shown once";

    EXPECT_TRUE(s.HandleShared(message(game::ZubMessageType::OnGamePlay)));
    EXPECT_TRUE(s.isPlaying);
    // With the fixture's help and outfit bonuses at zero, the base of 4 comes through unchanged.
    EXPECT_FLOAT_EQ(s.workDuration, 4);
    EXPECT_EQ(s.workClock, s.workClockNormal) << "no work booster: the normal dial";

    EXPECT_TRUE(s.HandleShared(message(game::ZubMessageType::OnGamePause)));
    EXPECT_FALSE(s.isPlaying);
    EXPECT_TRUE(s.HandleShared(message(game::ZubMessageType::OnActivateEnergyBuff)));
    for (auto other : {game::ZubMessageType::OnGameEnd, game::ZubMessageType::OnDataChange})
        EXPECT_FALSE(s.HandleShared(message(other))) << static_cast<int>(other);
}

TEST_F(MachineBaseTest, ALevelStartClearsTheWorkAndPicksTheNormalDialWhenAsked) {
    AddMachine(4242, 1, {3.5f, 2.5f});
    auto& s = station();
    // Leaves the station in the middle of its work, so the reset has something to clear.
    s.timeRemain = 3;
    s.isWorkDone = false;
    s.workClock = s.workClockBoost;
    s.ResetForLevel(false);
    EXPECT_EQ(s.timeRemain, 0);
    EXPECT_TRUE(s.isWorkDone);
    EXPECT_EQ(s.workClock, s.workClockBoost) << "the dial of the last level stays current";
    EXPECT_TRUE(s.isMachineUnlocked);
    // The station was built with 4, so 3.5 shows that the row was read and its first entry taken.
    EXPECT_FLOAT_EQ(s.workDurationBase, 3.5f) << "the table's work time of level 1";
    s.ResetForLevel(true);
    EXPECT_EQ(s.workClock, s.workClockNormal);
}

}  // namespace
