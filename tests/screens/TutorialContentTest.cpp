/*
 * Builds the tutorials of a hotel from their asset and checks them at three levels: the flight of
 * a prop from a step to its feature's icon, the way a lobby step yields to popups, and the reading
 * of damaged assets. The first two run over a full lobby and find steps by holder and step name,
 * so renaming either in the asset breaks them. The asset cases need only a bare canvas and a
 * temporary folder with a single tutorial file. Time is part of most results, because a waiting
 * step holds the time scale at 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "LobbyBoot.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/Message.h"
#include "data/OneTimeIds.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/panels/CurrencyState.h"
#include "screens/lobby/FeatureType.h"
#include "screens/tutorial/HotelTutorials.h"
#include "screens/lobby/LobbyState.h"
#include "screens/PanelLayer.h"
#include "screens/lobby/QueuePopupController.h"
#include "screens/tutorial/TutorialClickButton.h"
#include "screens/tutorial/TutorialController.h"
#include "screens/tutorial/TutorialStep.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace {

using game::FeatureType;

// The shipped tutorials of one hotel over the lobby, its lobby buttons and the bar's gem icon set
// apart so that each target has a place of its own.
struct ShippedTutorials : screens_test::LobbyBoot {
    // The last level of hotel 1 in this set-up; it is both the end of the loop that fills the
    // table and the hotel's maximum, and the two must agree.
    static constexpr int kLevels = 20;
    game::TutorialController* controller = nullptr;

    // Levels 11 to 20 go into the table before the tutorials are built. They always belong to
    // hotel 1, even when the tutorials of hotel 2 are asked for.
    explicit ShippedTutorials(int hotel) {
        auto& levels = game::LevelDataController::Instance();
        for (int id = 11; id <= kLevels; ++id)
            levels.levelDatas[game::LevelData::Key(1, id)] = game::LevelData::Parse(
                R"({"objectiveId":1,"chapter":1,"id":)" + std::to_string(id) +
                R"(,"limitTime":300,"objective":1,"maxQueueCount":4,"customers":[],"orders":[]})");
        levels.maxLevels = {kLevels};
        auto& canvas = *h.engine().find("Canvas");
        controller = &game::HotelTutorials::Build(canvas, hotel);
        // Each target gets a position (x, 2x): the first lies at (1, 2), the third at (3, 6). A
        // prop that flies to the wrong icon therefore misses on both axes. The counter moves on
        // even when a target is null, so the others keep their places.
        float x = 1;
        for (auto* target : {lobby->switchWorldBtn.get(), lobby->switchDressRoomBtn.get(), lobby->missionIcon.get(),
                             lobby->marketIcon.get(), game::CurrencyState::Instance().gemIcon.get()}) {
            if (target) target->setPosition({x, 2 * x, 0});
            x += 1;
        }
        h.step();
    }
    // Throws on a missing holder or step, so the test fails with both names in the message instead
    // of crashing on a null object.
    engine::GameObject& step(const std::string& holder, const std::string& name) {
        auto* o = controller->gameObject().find(holder);
        auto* s = o ? o->find(name) : nullptr;
        if (!s) throw std::runtime_error("no step " + holder + "/" + name);
        return *s;
    }
    // The lucky wheel has no button of its own in this mapping; its prop flies to the gem icon in
    // the bar. The result may be null, and the caller uses it without a check.
    engine::GameObject* target(FeatureType feature) {
        switch (feature) {
            case FeatureType::Map: return lobby->switchWorldBtn.get();
            case FeatureType::DressRoom: return lobby->switchDressRoomBtn.get();
            case FeatureType::Mission: return lobby->missionIcon.get();
            case FeatureType::Market: return lobby->marketIcon.get();
            case FeatureType::LuckyWheel: return game::CurrencyState::Instance().gemIcon.get();
        }
        return nullptr;
    }
};

// Holder and step name the place where the flight starts, and the feature decides where it must
// end.
struct PropCase {
    const char* holder;
    const char* step;
    int hotel;
    FeatureType feature;
};

void PrintTo(const PropCase& c, std::ostream* out) { *out << c.holder << " of hotel " << c.hotel; }

class FeatureProp : public ::testing::TestWithParam<PropCase> {};

// Checks both ends of the flight. After one step the prop must still be within 0.01 of the
// tutorial step, and 0.1 s after the flight time the burst must stand exactly on the target while
// the prop is gone.
TEST_P(FeatureProp, FliesFromItsStepToTheFeaturesIcon) {
    const auto& c = GetParam();
    ShippedTutorials s(c.hotel);
    auto& step = s.step(c.holder, c.step);
    auto* button = step.getComponent<game::TutorialClickButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->featureType, c.feature);
    button->SpawnPropAndMove();
    s.h.step();
    auto* prop = s.h.engine().find(button->_prop);
    ASSERT_NE(prop, nullptr);
    EXPECT_NEAR(prop->position().x, step.position().x, 0.01) << "it starts at the step";
    s.h.runFor(game::TutorialClickButton::kPropSeconds + 0.1);
    auto* burst = s.h.engine().find(button->clickParticle);
    ASSERT_NE(burst, nullptr) << "the burst at the end of the flight";
    const auto to = s.target(c.feature)->position();
    EXPECT_FLOAT_EQ(burst->position().x, to.x);
    EXPECT_FLOAT_EQ(burst->position().y, to.y);
    EXPECT_EQ(s.h.engine().find(button->_prop), nullptr) << "the prop goes when it arrives";
}

// A feature is tested with the hotel whose tutorials contain it: the map, dress room and wheel in
// hotel 1, the missions and market in hotel 2. The wrong hotel would make the step lookup throw.
INSTANTIATE_TEST_SUITE_P(Shipped, FeatureProp,
                         ::testing::Values(PropCase{"MapTutorial", "MapOpen", 1, FeatureType::Map},
                                           PropCase{"DressRoomTutorial", "DressRoomOpen", 1, FeatureType::DressRoom},
                                           PropCase{"LuckyWheelTutorial", "WheelOpen", 1, FeatureType::LuckyWheel},
                                           PropCase{"MissionTutorial", "MissionOpen", 2, FeatureType::Mission},
                                           PropCase{"MarketTutorial", "MarketOpen", 2, FeatureType::Market}),
                         [](const auto& info) { return std::string(info.param.holder); });

// A lobby tutorial waits behind the lobby's popups and comes back when one covers it.
TEST(LobbyTutorial, ThePopupsInFrontHoldTheStepBackAndItComesBackWhenTheyGo) {
    ShippedTutorials s(1);
    s.h.runFor(1.1);  // the first showing's home-screen message, at level 1
    s.pass(11);       // the map opens with level 12
    s.enterLobby();   // its home-screen message starts the tutorial; the day's reward shows first
    ASSERT_NE(s.controller->Running(), nullptr);
    EXPECT_EQ(s.controller->Running()->gameObject().name(), "MapTutorial");
    auto* step = s.step("MapTutorial", "MapOpen").getComponent<game::TutorialStep>();
    auto* tap = step->tapButton.get();
    ASSERT_NE(tap, nullptr);
    auto& panels = game::PanelLayer::Find().gameObject();
    ASSERT_NE(panels.find("DailyRewardPanel"), nullptr);
    // Pending means that the step has its turn but is held back: its button stays hidden and the
    // time scale stays 1, so the popup in front keeps running.
    EXPECT_TRUE(step->Pending());
    EXPECT_FALSE(tap->activeInHierarchy());
    EXPECT_DOUBLE_EQ(s.h.engine().clocks().timeScale, 1);

    // The reward claimed, and its reward panel: the step shows and waits.
    for (int i = 0; i < 4 && !step->WaitsForTap(); ++i) {
        // Presses whatever visible claim button it finds, first that of the daily reward and then
        // that of the panel it brings up. The child count is read afresh on each pass because a
        // press can change the children. The outer loop stops as soon as the step waits, or after
        // four rounds, 12 s in all, so a stuck panel fails the checks below and does not hang the
        // test.
        for (size_t p = 0; p < panels.childCount(); ++p)
            if (auto* claim = panels.child(p).findDeep("ClaimButton"); claim && claim->activeInHierarchy())
                claim->getComponent<engine::ui::Button>()->clickNow();
        s.h.runFor(3);
    }
    EXPECT_TRUE(step->WaitsForTap());
    EXPECT_TRUE(tap->activeInHierarchy());
    EXPECT_DOUBLE_EQ(s.h.engine().clocks().timeScale, 0);

    // A plain child with a button in the panel layer is enough to count as a popup. The time scale
    // is 0 at this moment, so the step has to notice the popup without relying on game time;
    // otherwise it would never give way.
    auto& popup = panels.createChild("Popup");
    popup.createChild("OkButton").addComponent<engine::ui::Button>();
    s.h.runFor(0.3);  // a popup comes on top: the step gives way and the game runs
    EXPECT_FALSE(step->WaitsForTap());
    EXPECT_FALSE(tap->activeInHierarchy());
    EXPECT_DOUBLE_EQ(s.h.engine().clocks().timeScale, 1);

    s.h.engine().destroy(popup);
    s.h.runFor(0.3);
    EXPECT_TRUE(step->WaitsForTap()) << "back once the popup is gone";
    tap->getComponent<engine::ui::Button>()->clickNow();
    s.h.runFor(0.5);
    // The tap moves the tutorial to its next step and its id is already recorded, although the
    // tutorial has not run to its end.
    EXPECT_EQ(s.step("MapTutorial", "PressMap").activeInHierarchy(), true);
    EXPECT_TRUE(game::OneTimeIds::Has(s.record(), game::OneTimeKind::Tutorial, 111));
}

}  // namespace

namespace {

// A tutorial asset that cannot be read, or names what does not exist, builds what it can and says
// what it left out.
struct AssetCase {
    // The body is written out as the asset, the logged text must occur somewhere in the log, and
    // the holder count says how much was still built.
    const char* name;
    const char* body;
    const char* logged;
    size_t holders;
};

void PrintTo(const AssetCase& c, std::ostream* out) { *out << c.name; }

class TutorialAsset : public ::testing::TestWithParam<AssetCase> {};

// The folder must outlive the harness, so it is declared first. The expected error is announced
// before the build, since that is when the complaints are logged. One child is always the resting
// state: unreadable JSON gives 1 + 0 children, and a holder with an unknown name inside gives 1 +
// 1.
TEST_P(TutorialAsset, IsReadAsFarAsItCanBe) {
    const auto& c = GetParam();
    testing_support::TempDir assets;
    std::filesystem::create_directories(assets / "Tutorials");
    std::ofstream(assets / "Tutorials" / "Tutorials.json") << c.body;
    testing_support::EngineHarness h(assets.path().string());
    h.expectError("Tutorials: ");  // every case logs what it left out
    auto& canvas = h.engine().createObject("Canvas");
    auto& controller = game::HotelTutorials::Build(canvas, 1);
    h.step();
    EXPECT_EQ(controller.gameObject().childCount(), 1 + c.holders) << "the resting state and the holders built";
    EXPECT_TRUE(h.log().contains(c.logged)) << c.logged;
}

// Only unreadable JSON costs the whole asset; an unknown message, action or tap target leaves its
// holder standing. The two number cases lie just where a silent conversion would do harm: 1e300 is
// far above the largest float, about 3.4e38, and 4294967296 is 2 to the power of 32, which wraps
// to 0 in a 32-bit int. Since 0 is also the default, only the log line tells a checked value from
// a wrapped one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialAsset,
    ::testing::Values(
        AssetCase{"NotJson", "{holders", "Tutorials/Tutorials.json is not a JSON object", 0},
        AssetCase{"UnknownNames",
                  R"({"holders":[{"name":"T","id":1,"activation":"OnNothing","steps":[
                      {"kind":"greeting","actions":["Fly"],"funnel":"tut_none","tap":"Nowhere"}]}]})",
                  "Tutorials: no message \"OnNothing\"", 1},
        AssetCase{"UnknownAction", R"({"holders":[{"name":"T","id":1,"steps":[{"kind":"greeting","actions":["Fly"]}]}]})",
                  "Tutorials: no action \"Fly\"", 1},
        AssetCase{"UnknownObject", R"({"holders":[{"name":"T","id":1,"steps":[{"kind":"greeting","tap":"Nowhere"}]}]})",
                  "Tutorials: no object \"Nowhere\" to tap", 1},
        // Numbers their fields cannot hold read as the field's default, each with a line.
        AssetCase{"DelayBeyondAFloat", R"({"holders":[{"name":"T","id":1,"steps":[{"kind":"greeting","delay":1e300}]}]})",
                  "HotelTutorials: \"delay\" is out of range: 1e+300; read as 0.0", 1},
        AssetCase{"IdBeyondAnInt", R"({"holders":[{"name":"T","id":4294967296,"steps":[{"kind":"greeting"}]}]})",
                  "HotelTutorials: \"id\" is out of range: 4294967296; read as 0", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
