#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/BotTaps.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/ScreenMachines.h"
#include "support/EngineHarness.h"

namespace {

namespace st = game::screens;

struct Machines {
    testing_support::EngineHarness h;
    game::ScreenMachines& machines = game::ScreenMachines::Build(h.engine().createObject("Canvas"));
    Machines() { h.step(); }
};

TEST(ScreensInFront, HoldsTheStatesOfItsTurnAndANewOneReadsTheSwitch) {
    Machines m;
    const app::ScreensInFront before(m.machines);
    EXPECT_EQ(before.mainName, st::LobbyState);
    EXPECT_EQ(before.subName, st::EmptyState);
    EXPECT_EQ(before.sub2Name, st::EmptyState);
    EXPECT_EQ(before.main, m.machines.Main().current());

    m.machines.Main().switchState(st::PlayState);
    m.machines.Sub().switchState(st::SettingState);
    EXPECT_EQ(before.mainName, st::LobbyState);  // read once, for the turn it was made in
    const app::ScreensInFront after(m.machines);
    EXPECT_EQ(after.mainName, st::PlayState);
    EXPECT_EQ(after.main, m.machines.Main().current());
    EXPECT_EQ(after.subName, st::SettingState);
    EXPECT_EQ(after.sub, m.machines.Sub().current());

    m.machines.Sub().exit();
    const app::ScreensInFront none(m.machines);
    EXPECT_EQ(none.sub, nullptr);
    EXPECT_TRUE(none.subName.empty());
}

TEST(ScreensInFront, TheSubMachineShowsNothingOnItsEmptyStateOrOnAStateWithoutAScreen) {
    struct Case {
        std::string state;
        bool screenBuilt;
        bool showsNothing;
    };
    const std::vector<Case> cases{
        {st::EmptyState, false, true},
        {st::SettingState, false, true},
        {st::SettingState, true, false},
        {"", false, true},  // no state at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state + (c.screenBuilt ? " with a screen" : ""));
        Machines m;
        auto& sub = m.machines.Sub();
        if (c.state.empty()) {
            sub.exit();
        } else {
            auto& state = game::ScreenMachines::State(sub, c.state);
            if (c.screenBuilt) state.addComponent<engine::ui::Button>();
            sub.switchState(c.state);
        }
        EXPECT_EQ(app::ScreensInFront(m.machines).subShowsNothing(), c.showsNothing);
    }
}

TEST(ScreensInFront, ThePlayScreenIsAloneOnlyWithBothSubMachinesEmpty) {
    struct Case {
        std::string main, sub, sub2;  // "" leaves the machine without a state
        bool alone;
    };
    const std::vector<Case> cases{
        {st::PlayState, st::EmptyState, st::EmptyState, true},
        {st::PlayState, "", "", true},
        {st::LobbyState, st::EmptyState, st::EmptyState, false},
        {st::PlayState, st::SecondChanceState, st::EmptyState, false},
        {st::PlayState, st::EmptyState, st::ShopPanel, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main + " / " + c.sub + " / " + c.sub2);
        Machines m;
        auto put = [](engine::Fsm& machine, const std::string& state) {
            if (state.empty()) machine.exit();
            else machine.switchState(state);
        };
        put(m.machines.Main(), c.main);
        put(m.machines.Sub(), c.sub);
        put(m.machines.Sub2(), c.sub2);
        EXPECT_EQ(app::ScreensInFront(m.machines).playAlone(), c.alone);
    }
}

}  // namespace
