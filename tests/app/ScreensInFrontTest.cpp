/*
 * Switches the screen machines by hand and checks what three readers report about them. One reads
 * the states once, when it is made; one keeps a finding until the scene changes; one keeps the
 * main state's name but must still notice a later switch. Each test, and each table row, builds a
 * new engine with its own machines, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/bot/BotTaps.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/ScreenMachines.h"
#include "services/accounts/AccountTransactionController.h"
#include "support/EngineHarness.h"

namespace {

namespace st = game::screens;

// The harness is declared first because the machines are built on an object of its engine. One
// frame runs before the test body, and the first test expects Lobby on the main machine and the
// empty state on the other two after it.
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

    // Having no state differs from being on the empty state: the pointer is null and the name is
    // "", not st::EmptyState.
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
    // The two SettingState rows differ only in whether the state has a screen, so the state's name
    // alone can't decide the answer.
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
            // A bare button is enough to count as a screen here; it is added before the switch, so
            // the state already has it when entered.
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
    // The first two rows show that an empty state and no state count alike. Each later row breaks
    // one condition: the wrong main state, then a state on Sub, then one on Sub2.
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
            // The machines already have a state by now, so "" needs an explicit exit; skipping the
            // call would test the starting state instead.
            if (state.empty()) machine.exit();
            else machine.switchState(state);
        };
        put(m.machines.Main(), c.main);
        put(m.machines.Sub(), c.sub);
        put(m.machines.Sub2(), c.sub2);
        EXPECT_EQ(app::ScreensInFront(m.machines).playAlone(), c.alone);
    }
}

TEST(ClearFront, StandsUntilTheStampAMachineSwitchOrTheAccountOverlayChanges) {
    struct Case {
        std::string change;
        std::function<void(Machines&, game::AccountTransactionController&)> apply;
        bool holds;
    };
    // A passing frame alone keeps the finding. The other changes end it, even a new object or the
    // overlay opening, where no machine is switched.
    const std::vector<Case> cases{
        {"nothing", [](Machines&, game::AccountTransactionController&) {}, true},
        {"a frame passed", [](Machines& m, game::AccountTransactionController&) { m.h.step(); }, true},
        {"a sub screen opened",
         [](Machines& m, game::AccountTransactionController&) { m.machines.Sub().switchState(st::SettingState); }, false},
        {"an object made", [](Machines& m, game::AccountTransactionController&) { m.h.engine().createObject("Panel"); },
         false},
        {"the account overlay opened",
         [](Machines&, game::AccountTransactionController& overlay) { overlay.OpenTransactionOverlay(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Machines m;
        // The overlay, the switch to play and the frame all come before Found. Made after it, the
        // overlay's object would itself end the finding, as the "an object made" row shows.
        auto& overlay = m.h.engine().createObject("Accounts").addComponent<game::AccountTransactionController>();
        m.machines.Main().switchState(st::PlayState);
        m.h.step();
        app::ClearFront front;
        EXPECT_FALSE(front.Holds(m.h.engine()));
        front.Found(m.h.engine(), m.machines, &overlay);
        c.apply(m, overlay);
        EXPECT_EQ(front.Holds(m.h.engine()), c.holds);
        // Forget matters most in the rows that still hold: there it alone turns the answer to
        // false.
        front.Forget();
        EXPECT_FALSE(front.Holds(m.h.engine()));
    }
}

TEST(KeptMainState, ReadsTheStateAgainAfterASwitchTheStampDoesNotSee) {
    Machines m;
    auto& e = m.h.engine();
    // One reader serves the whole test, so every later answer is checked against a name it may
    // have kept from the call before.
    app::KeptMainState kept;
    EXPECT_EQ(kept.Of(e), st::LobbyState);
    m.machines.Main().switchState(st::PlayState);
    EXPECT_EQ(kept.Of(e), st::PlayState);

    // A state shown by hand while the machine has none: the machine's switch to it shows nothing new.
    auto& main = m.machines.Main();
    main.exit();
    auto& win = game::ScreenMachines::State(main, st::WinState);
    win.setActive(true);
    // The name comes from the machine's current state, not from which state object is active.
    EXPECT_EQ(kept.Of(e), "");
    // Taken after setActive, so the switch is the only change between the two stamps. They compare
    // equal while the name goes from "" to WinState, so a reader trusting the stamp alone would
    // still answer "".
    const auto stamp = app::SceneStamp::Of(e);
    main.switchState(st::WinState);
    EXPECT_EQ(app::SceneStamp::Of(e), stamp);
    EXPECT_EQ(kept.Of(e), st::WinState);

    // Once the machines' object is gone the answer is "", not the kept WinState. `main` and
    // `m.machines` refer to destroyed objects from here on, so only the engine is used.
    e.destroy(m.machines.gameObject());
    m.h.step();
    EXPECT_EQ(kept.Of(e), "");
}

}  // namespace
