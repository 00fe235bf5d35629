/*
 * Checks that the in-level hand buttons mirror the clerk's two hands, and that pressing one throws
 * its item away and counts the throw. HandsBoot adds the screens and a level to the shared boot; a
 * test then calls setLevel, starts the game and waits for PlayState before it touches a slot. A
 * hand is filled by tapping the fridge and waiting for item 10201. The slots follow the clerk in
 * their own update, so a frame is stepped between a change to his hands and the check on a button.
 */
#include <gtest/gtest.h>

#include <string>

#include "LevelSceneBoot.h"
#include "engine/world/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/level/PlayState.h"
#include "screens/level/ViolatePanelState.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/items/Food.h"
#include "simulation/clerk/HandItemSlot.h"

namespace {

using fixtures::LevelFixture;
namespace st = game::screens;

// The services, the screens and the level objects of a hotel scene, the screens built before or
// after the level (and so before or after the clerk).
struct HandsBoot : screens_test::GameBoot {
    game::ScreenMachines* machines = nullptr;
    game::GameController* controller = nullptr;

    // The flag decides whether the hand slots exist before the clerk they link to. Tables, owned
    // items and boosts are filled ahead of both builds in either order, and the closing step runs
    // one frame before the test body starts.
    explicit HandsBoot(bool screensFirst) {
        auto& o = *services;
        o.addComponent<game::PassHelperController>().Parse(
            R"({"passHelpers":[{"id":0},{"id":1},{"id":2},{"id":3},{"id":4}]})");
        game::HotelDataController::Instance().LoadHotelTexts({{"hotel_test", LevelFixture::DefaultHotel()}});
        for (int id : {10101, 10201, 10202, 10205, 11001, 11101, 11501}) record().items.emplace_back(id, 1);
        o.addComponent<game::BoostDataController>().Parse(screens_test::kAllBoostsUnlocked);
        if (screensFirst) buildScreens();
        game::LevelSceneBuilder::Build(*h.engine().activeScene(), game::SceneLayout::Parse(LevelFixture::DefaultLayout()));
        if (!screensFirst) buildScreens();
        controller = &game::GameController::Instance();
        h.step();
    }
    void buildScreens() {
        machines = &game::ScreenMachines::Build(h.engine().createObject("Canvas"));
        game::LevelScreens::Build(*machines);
    }
    // The same parsed level goes into the table under its chapter and id, into the table's current
    // level and into the controller, so a lookup by key and both current levels agree. Call it
    // before StartGame.
    void setLevel(const std::string& json) {
        auto level = game::LevelData::Parse(json);
        auto& levels = game::LevelDataController::Instance();
        levels.levelDatas[game::LevelData::Key(level->chapter, level->id)] = level;
        levels.currentLevel = level;
        controller->currentLevel = level;
    }
    engine::GameObject& play() { return game::ScreenMachines::State(machines->Main(), st::PlayState); }
    engine::GameObject& slot(int i) { return *play().find("HandSlots/HandSlot" + std::to_string(i)); }
    engine::ui::Button& button(int i) { return *slot(i).getComponent<engine::ui::Button>(); }
    game::HandItemSlot& handSlot(int i) { return *slot(i).getComponent<game::HandItemSlot>(); }
};

struct ThrowCase {
    bool screensFirst;
    // A JSON list handed to OneGuestLevel as it stands: "[1]" goes with the violation screen and
    // reason 1, "[]" lets play go on after a throw.
    const char* conditions;
    bool violation;  // the throw stops play with the violation screen
};

// GoogleTest finds this by argument type and prints the words in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << (c.screensFirst ? "screens before the clerk" : "clerk before the screens") << ", conditions " << c.conditions;
}

class HandButtons : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(HandButtons, ThrowTheHeldItemAwayAndCountTheThrow) {
    const auto& c = GetParam();
    HandsBoot s(c.screensFirst);
    s.setLevel(screens_test::OneGuestLevel(6, 0, 100, c.conditions));
    if (c.screensFirst) {
        EXPECT_FALSE(s.handSlot(0).assistant);  // linked when the screen shows
    }
    s.controller->StartGame();  // the objective screen, then the in-level screen
    ASSERT_TRUE(s.h.runUntil([&] { return s.machines->Main().isInState(st::PlayState); }, 6));
    ASSERT_TRUE(s.controller->IsLoopRunning());
    auto* clerk = s.h.engine().findObjectOfType<game::AssistantCharacter>();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s.handSlot(i).assistant.get(), clerk);
        EXPECT_FALSE(s.button(i).accepts());  // nothing to throw yet
    }

    s.h.runFor(1);  // the loop's start empties the clerk's ring after the screen shows
    s.h.engine().find("Fridge")->getComponent<engine::Selectable>()->tap();
    ASSERT_TRUE(s.h.runUntil([&] { return clerk->HaveItem(10201); }, 10));
    // Either hand may have taken the item, so the index is read from the clerk: a filled
    // handItems[0] gives 0, otherwise 1. The empty hand is then 1 - hand.
    const int hand = clerk->handItems[0] ? 0 : 1;
    s.h.step();
    EXPECT_TRUE(s.button(hand).accepts());
    EXPECT_FALSE(s.button(1 - hand).accepts());
    ASSERT_TRUE(s.handSlot(hand).activeFood);
    EXPECT_EQ(s.handSlot(hand).activeFood->FoodId(), 10201);  // the slot shows a copy of the item
    EXPECT_TRUE(s.slot(hand).getComponent<engine::ui::Image>()->visible());

    // The empty hand is pressed first. Its refusal, together with the count of exactly 1 below,
    // shows that only the press on the full hand was counted.
    EXPECT_FALSE(s.button(1 - hand).clickNow());
    EXPECT_TRUE(s.button(hand).clickNow());
    EXPECT_EQ(s.controller->Score().throwCount, 1);
    EXPECT_FALSE(clerk->HaveItem(10201));
    EXPECT_FALSE(s.handSlot(hand).activeFood);
    EXPECT_FALSE(s.slot(hand).getComponent<engine::ui::Image>()->visible());
    EXPECT_FALSE(s.button(hand).accepts());
    EXPECT_FALSE(s.button(hand).clickNow());  // one throw per held item
    EXPECT_EQ(s.controller->Score().throwCount, 1);

    // The result is kept rather than asserted because a timeout is the expected outcome for "[]":
    // that case waits the full 2 seconds and must end with false.
    bool stopped = s.h.runUntil([&] { return s.machines->Sub().isInState(st::ViolateState); }, 2);
    EXPECT_EQ(stopped, c.violation);
    if (c.violation) {
        auto& panel = game::ScreenMachines::State(s.machines->Sub(), st::ViolateState);
        EXPECT_EQ(panel.getComponent<game::ViolatePanelState>()->reason, 1);
        EXPECT_EQ(panel.find("Description")->getComponent<engine::ui::Text>()->text(), "An item was thrown away!");
    }
}

// The test name depends on screensFirst alone, so another row with the same flag would repeat a
// name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(HandSlots, HandButtons,
                         ::testing::Values(ThrowCase{false, "[1]", true}, ThrowCase{true, "[]", false}),
                         [](const auto& info) { return info.param.screensFirst ? "ScreensBeforeTheClerk" : "ClerkBeforeTheScreens"; });

// The buttons follow the hands without being told: a hand emptied by the clerk itself and the
// clerk going both reach the buttons on the next frame.
TEST(HandButtonsFollow, AnEmptiedHandAndAGoneClerkTurnTheButtonOff) {
    HandsBoot s(false);
    s.setLevel(screens_test::OneGuestLevel(6, 0, 100, "[]"));
    s.controller->StartGame();
    ASSERT_TRUE(s.h.runUntil([&] { return s.machines->Main().isInState(st::PlayState); }, 6));
    auto* clerk = s.h.engine().findObjectOfType<game::AssistantCharacter>();
    ASSERT_NE(clerk, nullptr);
    s.h.runFor(1);
    // Fetches one item and returns the hand that holds it. The step after the wait lets the slot
    // see the item before the caller looks at its button.
    auto fetch = [&] {
        s.h.engine().find("Fridge")->getComponent<engine::Selectable>()->tap();
        EXPECT_TRUE(s.h.runUntil([&] { return clerk->HaveItem(10201); }, 10));
        s.h.step();
        return clerk->handItems[0] ? 0 : 1;
    };
    const int hand = fetch();
    EXPECT_TRUE(s.button(hand).accepts());
    // This empties the hand on the clerk directly, with no button pressed, so the slot can learn
    // of it only from its own update.
    clerk->RemoveItem(10201);
    EXPECT_TRUE(s.button(hand).accepts());  // until the screen's next update
    s.h.step();
    EXPECT_FALSE(s.button(hand).accepts());

    const int again = fetch();
    EXPECT_TRUE(s.button(again).accepts());
    // The clerk goes while still holding an item, so the button turns off because its owner is
    // gone and not because the hand is empty. The clerk pointer must not be used after this.
    s.h.engine().destroy(clerk->gameObject());
    s.h.step();
    EXPECT_FALSE(s.button(again).accepts());
    EXPECT_FALSE(s.handSlot(again).assistant);
}

}  // namespace
