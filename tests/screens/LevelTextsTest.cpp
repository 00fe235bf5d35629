/*
 * Checks the sentences that the level screens show: the cause on the violation screen, the
 * objective on the target screen and the play panel, and what remains when a text is missing. Most
 * cases switch to a screen, step once and read its live text objects. Between cases the machine
 * returns to its first state, so that the next switch enters the screen again and refreshes its
 * text. The last test calls static functions against a small language file of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "LevelSceneBoot.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Text.h"
#include "screens/level/PlayPanelState.h"
#include "screens/level/TargetState.h"
#include "screens/level/ViolatePanelState.h"
#include "support/TempDir.h"

namespace {

using screens_test::LevelSceneBoot;
namespace st = game::screens;

// Throws with the names of text and state, so a renamed object gives a readable failure instead of
// a null access.
const engine::ui::Text& textOf(engine::Fsm& machine, const char* state, const char* name) {
    auto* o = game::ScreenMachines::State(machine, state).find(name);
    if (!o) throw std::runtime_error(std::string("no text ") + name + " on " + state);
    return *o->getComponent<engine::ui::Text>();
}

// ---- the violation screen ----

struct ViolationCase {
    int reason;
    // Applied to a scene whose counters have just been reset, so it needs to set only its own
    // cause.
    std::function<void(LevelSceneBoot&)> cause;
    const char* text;
};

TEST(ViolationScreen, ShowsTheEnglishTextOfEachReason) {
    LevelSceneBoot s;
    // Lists conditions 0, 1 and 2 so that each of the first three counters can break one. The 300
    // second limit makes 301 seconds too long, and one completed guest is the level's whole guest
    // list while its objective is still unmet.
    s.setLevel(screens_test::OneGuestLevel(6, 0, 1, "[0,1,2]"));
    const ViolationCase cases[] = {
        {0, [](LevelSceneBoot& b) { b.score().guestOut = 1; }, "A guest left without being served!"},
        {1, [](LevelSceneBoot& b) { b.score().throwCount = 1; }, "An item was thrown away!"},
        {2, [](LevelSceneBoot& b) { b.score().noServeCount = 1; }, "A guest was not served in time!"},
        {3, [](LevelSceneBoot& b) { b.controller->startTimeStamp = engine::Time::time() - 301; }, "Time is up!"},
        {4, [](LevelSceneBoot& b) { b.factory().totalCompletedCustomer = 1; }, "No more guests to serve!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("reason " + std::to_string(c.reason));
        // Clears what earlier cases left behind; a cause that still stood could decide the reason
        // in place of the new one.
        s.score().guestOut = s.score().throwCount = s.score().noServeCount = 0;
        s.factory().totalCompletedCustomer = 0;
        s.controller->startTimeStamp = engine::Time::time();
        c.cause(s);
        s.sub().switchState(st::ViolateState);
        s.h.step();
        EXPECT_EQ(s.screen<game::ViolatePanelState>(s.sub(), st::ViolateState).reason, c.reason);
        EXPECT_EQ(textOf(s.sub(), st::ViolateState, "Description").text(), c.text);
        s.sub().switchState(size_t{0});
        s.h.step();
    }
}

// ---- the objective as a sentence ----

struct ObjectiveCase {
    int objectiveId, objective;
    const char* sentence;  // on the objective screen and the play panel
};

TEST(ObjectiveSentence, TheObjectiveScreenAndThePlayPanelReadTheObjectiveWithItsCount) {
    LevelSceneBoot s(false);
    // The four objective kinds with plural counts, then two with a count of 1, which need the
    // singular form.
    const ObjectiveCase cases[] = {
        {0, 120, "Earn 120 coins"},
        {1, 6, "Get 6 likes"},
        {2, 4, "Make 4 guests happy"},
        {3, 5, "Serve 5 guests in their wished rooms"},
        {0, 1, "Earn 1 coin"},
        {2, 1, "Make 1 guest happy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        s.setLevel(screens_test::OneGuestLevel(6, c.objectiveId, c.objective));
        s.main().switchState(st::TargetState);
        s.h.step();
        EXPECT_EQ(textOf(s.main(), st::TargetState, "ObjectiveText").text(), c.sentence);
        const auto& number = textOf(s.main(), st::TargetState, "ObjectiveNumber");
        EXPECT_EQ(number.text(), std::to_string(c.objective));
        EXPECT_FALSE(number.shown());  // the sentence carries the count
        s.sub().switchState(st::PlayPanelState);
        s.h.step();
        EXPECT_EQ(textOf(s.sub(), st::PlayPanelState, "ObjectiveText").text(), c.sentence);
        s.main().switchState(size_t{0});
        s.sub().switchState(size_t{0});
        s.h.step();
    }
    // An objective kind without a sentence keeps the screen's text and shows the count.
    s.setLevel(screens_test::OneGuestLevel(6, 9, 7));
    s.main().switchState(st::TargetState);
    s.h.step();
    EXPECT_EQ(textOf(s.main(), st::TargetState, "ObjectiveText").text(), "Make 1 guest happy");
    EXPECT_TRUE(textOf(s.main(), st::TargetState, "ObjectiveNumber").shown());
    s.sub().switchState(st::PlayPanelState);
    s.h.step();
    EXPECT_EQ(textOf(s.sub(), st::PlayPanelState, "ObjectiveText").text(), "7");
}

TEST(ObjectiveSentence, WithoutItsKeyTheObjectiveLineAndItsFallbackStay) {
    testing_support::TempDir assets;
    std::filesystem::create_directories(assets / "Localization");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // harness below starts with this folder.
    std::ofstream(assets / "Localization" / "English.json") << R"({"target_happy":"Happy guests:"})";
    testing_support::EngineHarness h(assets.str());
    // The file has no sentence key for this kind, so the result is empty and the caller can fall
    // back to the line.
    EXPECT_EQ(game::TargetState::ObjectiveSentence(2, 4), "");
    // Three fallbacks in turn: a key that is present is used with a space added, a missing key
    // gives the built-in English text, and an unknown kind returns the caller's own text.
    EXPECT_EQ(game::TargetState::ObjectiveLine(2, "old"), "Happy guests: ");
    EXPECT_EQ(game::TargetState::ObjectiveLine(0, "old"), "Get enough coin: ");
    EXPECT_EQ(game::TargetState::ObjectiveLine(4, "old"), "old");
    EXPECT_EQ(game::TargetState::ObjectiveSentence(4, 4), "");
}

}  // namespace
