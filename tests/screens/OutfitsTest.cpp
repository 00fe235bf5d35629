/*
 * Checks which uniforms and clerk looks a player can get, own and wear, and how the two screens
 * show it. The uniform widget steps through the table in kSkins, and browsing onto an owned
 * uniform also wears it; the dress room shows looks as tiles that are bought with gems and put on.
 * Both read the player's record and the skin controller, so tests prepare those before entering a
 * screen. The Dressing fixture registers the controller and its table first, then builds the
 * widget, the room and the shop panel that opens when gems run short.
 */
#include <gtest/gtest.h>

#include "LobbyBoot.h"
#include "data/tables/SkinDataController.h"
#include "engine/Engine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/shop/BoxCharactersSelect.h"
#include "screens/shop/ChangeCharactersPanel.h"
#include "screens/level/PlayPanelState.h"
#include "screens/shop/ShopPanelState.h"
#include "screens/level/SkinController.h"
#include "simulation/clerk/AssistantCharacter.h"

namespace {

using game::SkinController;
using game::SkinModel;
namespace screens = game::screens;

// ---- availability and the stat lines

struct AvailableCase {
    const char* name;
    int mapUplock, stageUnlock, chapter, id;
    // Expected result of comparing the skin's hotel and stage with the player's chapter and level
    // id. The hotel decides first, and the stage matters just when both are the same: stage 10 is
    // open at level 10 and closed at level 9.
    bool available;
};
void PrintTo(const AvailableCase& c, std::ostream* os) { *os << c.name; }

class UniformAvailability : public ::testing::TestWithParam<AvailableCase> {};

TEST_P(UniformAvailability, ComesWithTheHotelAndItsStage) {
    const auto& c = GetParam();
    SkinModel skin;
    skin.mapUplock = c.mapUplock;
    skin.stageUnlock = c.stageUnlock;
    EXPECT_EQ(SkinController::IsAvailable(skin, c.chapter, c.id), c.available);
}

INSTANTIATE_TEST_SUITE_P(Table, UniformAvailability,
                         ::testing::Values(AvailableCase{"EarlierHotelWhateverTheStage", 1, 25, 2, 1, true},
                                           AvailableCase{"SameHotelStageReached", 2, 10, 2, 10, true},
                                           AvailableCase{"SameHotelStageAhead", 2, 10, 2, 9, false},
                                           AvailableCase{"LaterHotelWhateverTheStage", 3, 1, 2, 30, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UniformStats, EachLineCarriesItsValueSuffixAndName) {
    testing_support::EngineHarness h;
    EXPECT_EQ(SkinController::StatText(0, 10), "<color=#42BF00>+10% </color>Move speed");
    // Values print without needless decimals, so 7.5 keeps its fraction and 10 has none. Indexes 0
    // to 2 are percentages, 3 is in seconds, and an index past the four stats gives an empty text.
    EXPECT_EQ(SkinController::StatText(1, 7.5f), "<color=#42BF00>+7.5% </color>Work time");
    EXPECT_EQ(SkinController::StatText(2, 5), "<color=#42BF00>+5% </color>Coin bonus");
    EXPECT_EQ(SkinController::StatText(3, 2), "<color=#42BF00>+2s </color>Green time bonus");
    EXPECT_EQ(SkinController::StatText(4, 2), "");
}

// ---- the outfit widget and the dress room

constexpr const char* kSkins = R"({"arrSkin":[
  {"idSkin":0,"mapUplock":1,"stageUnlock":1,"arrStat":[0,0,0,0]},
  {"idSkin":1,"mapUplock":1,"stageUnlock":1,"arrStat":[10,0,5,1],"movementBonus":10,"coinBonus":5,"greenTimeBonus":1},
  {"idSkin":2,"mapUplock":1,"stageUnlock":1,"arrStat":[15,10,10,2],"movementBonus":15},
  {"idSkin":3,"mapUplock":2,"stageUnlock":10,"arrStat":[10,10,5,1]}]})";

// Combines the GoogleTest fixture with the booted lobby, so TEST_F bodies reach data, machines and
// record() directly.
struct Dressing : ::testing::Test, screens_test::LobbyBoot {
    game::SkinDataController* skins = nullptr;
    SkinController* widget = nullptr;
    game::ChangeCharactersPanel* room = nullptr;

    Dressing() {
        skins = &services->addComponent<game::SkinDataController>();
        // The test's own table replaces the controller's data before the screens are built.
        // Uniforms 0 to 2 belong to hotel 1, and uniform 3 needs level 10 of hotel 2.
        skins->skinData = game::SkinData::Parse(kSkins);
        auto& panelState = game::ScreenMachines::State(machines->Sub(), screens::PlayPanelState);
        widget = &SkinController::Build(panelState);
        room = &game::ChangeCharactersPanel::Build(game::ScreenMachines::State(machines->Sub(), screens::CharacterState));
        game::ShopPanelState::Build(game::ScreenMachines::State(machines->Sub2(), screens::ShopPanel));
        h.step();
    }
    void openRoom() {
        machines->Sub().switchState(screens::CharacterState);
        h.step();
    }
    // Finds a tile by look id, not by position, because tiles change places when ownership
    // changes. An unknown id throws, which fails the test with a message instead of passing on a
    // null reference.
    game::BoxCharactersSelect& look(int id) {
        for (auto& t : room->SetChar)
            if (t.get()->idSkin == id) return *t.get();
        throw std::runtime_error("no look " + std::to_string(id));
    }
    // activeInHierarchy also takes the parents into account, so a button inside a hidden group
    // counts as not shown.
    static bool shown(const engine::Weak<engine::ui::Button>& b) { return b.get()->gameObject().activeInHierarchy(); }
    static bool shown(const engine::Weak<engine::GameObject>& o) { return o.get()->activeInHierarchy(); }
};

// A new player's stored choice is uniform 2 (the membership's), which it does not own: the owned
// starter uniform is worn and shown, with no bonus, until uniform 2 is owned.
TEST_F(Dressing, AChosenUniformNotOwnedIsNeitherWornNorShownAsWorn) {
    ASSERT_EQ(record().skins, std::vector<int>{0});
    EXPECT_EQ(skins->SkinSelect(), 2);
    // The stored choice and the worn uniform are separate values: 2 stays stored, while 0 is worn
    // and supplies the bonuses.
    EXPECT_EQ(skins->WornSkin(), 0);
    ASSERT_NE(skins->GetCurrentSkinData(), nullptr);
    EXPECT_EQ(skins->GetCurrentSkinData()->idSkin, 0);
    EXPECT_EQ(skins->GetCurrentSkinData()->movementBonus, 0);
    machines->Sub().switchState(screens::PlayPanelState);
    h.step();
    EXPECT_EQ(widget->indexSkin, 0);
    EXPECT_TRUE(shown(widget->lightSkin));  // the uniform shown is the worn, owned one
    EXPECT_EQ(skins->SkinSelect(), 2);      // the stored choice keeps its meaning

    skins->UnlockUseSkin(2);
    EXPECT_EQ(skins->WornSkin(), 2);
    EXPECT_EQ(skins->GetCurrentSkinData()->movementBonus, 15);
    // The screen is left and entered again so that the widget picks up the newly worn uniform.
    machines->Sub().switchState(screens::EmptyState);
    h.step();
    machines->Sub().switchState(screens::PlayPanelState);
    h.step();
    EXPECT_EQ(widget->indexSkin, 2);
}

TEST_F(Dressing, BrowsingOntoAnAvailableUniformNotOwnedOffersItAndKeepsTheWornOne) {
    skins->SetSkinSelect(0);
    machines->Sub().switchState(screens::PlayPanelState);
    h.step();
    EXPECT_EQ(widget->indexSkin, 0);
    EXPECT_TRUE(widget->txtInfoSkin.get()->gameObject().activeSelf());
    widget->btnNextSkin_Onclick();
    // Uniform 1 belongs to the player's hotel, so it can be got, but it is not in the record.
    // Browsing therefore moves the widget's index and leaves the selection alone.
    EXPECT_EQ(widget->indexSkin, 1);
    EXPECT_TRUE(shown(widget->btnGetIt));
    EXPECT_FALSE(shown(widget->lightSkin));
    EXPECT_EQ(skins->SkinSelect(), 0);  // not owned: not worn
    EXPECT_EQ(widget->TextInfo[0].get()->text(), "<color=#42BF00>+10% </color>Move speed");
    EXPECT_FALSE(widget->TextInfo[1].get()->gameObject().activeSelf());  // a zero stat shows no line

    // A uniform of a later hotel is greyed and cannot be got.
    widget->btnNextSkin_Onclick();
    // The second of two steps, from 1 over 2 to 3. Uniform 3 is the last in the table, which is
    // why the next button is disabled there.
    widget->btnNextSkin_Onclick();
    EXPECT_EQ(widget->indexSkin, 3);
    EXPECT_FALSE(shown(widget->btnGetIt));
    EXPECT_TRUE(widget->txtStateSkin.get()->gameObject().activeSelf());
    EXPECT_EQ(widget->txtStateSkin.get()->text(), "Reach level 10 of hotel 2 to get it");  // no hotel 2 here
    EXPECT_EQ(widget->imgCharacter.get()->material, widget->MaterialDisable);
    EXPECT_FALSE(widget->btnNextSkin.get()->interactable());

    // Owned, it becomes the worn one on the way back.
    record().skins.push_back(1);
    widget->btnBackSkin_Onclick();
    // The way back from 3 passes uniform 2, which is not owned and so is not worn, and ends on 1,
    // which the record now holds.
    widget->btnBackSkin_Onclick();
    EXPECT_EQ(widget->indexSkin, 1);
    EXPECT_EQ(skins->SkinSelect(), 1);
    EXPECT_TRUE(shown(widget->lightSkin));
}

TEST_F(Dressing, BuyingALookWithTooFewGemsOpensTheShopAndChangesNothing) {
    data->SetGem(10);
    openRoom();
    auto& tile = look(5);
    EXPECT_FALSE(tile.isUnlock);
    EXPECT_TRUE(shown(tile.btnBuy));
    EXPECT_TRUE(shown(tile.lockImg));
    // The handler runs in full although 10 gems do not cover the price. It has to check the
    // balance before touching the record, so gems, ownership and the worn look are compared
    // afterwards.
    tile.OnClickBuy();
    h.step();
    EXPECT_EQ(machines->Sub2().currentName(), screens::ShopPanel);
    EXPECT_EQ(data->Gem(), 10);
    EXPECT_EQ(record().skinsMaleUnlock[5], 0);
    EXPECT_EQ(skins->SkinMaleSelect(), 2);
}

TEST_F(Dressing, BuyingALookWithEnoughGemsWearsItOnEveryClerkAtOnce) {
    std::vector<game::AssistantCharacter*> clerks;
    for (const char* name : {"ClerkA", "ClerkB"}) {
        auto& o = h.engine().createObject(name);
        // A clerk gets its skin through a child that carries the animator and the skeleton. The
        // names look_0 to look_7 are listed in id order, so look 5 must come out as "look_5".
        auto& body = o.createChild("Body");
        body.addComponent<engine::Animator>();
        body.addComponent<engine::SkeletonAnimation>();
        auto& clerk = o.addComponent<game::AssistantCharacter>();
        clerk.characterAnimator = body.getComponent<engine::Animator>();
        for (int id = 0; id < 8; ++id) clerk.skins.push_back("look_" + std::to_string(id));
        clerks.push_back(&clerk);
    }
    // One step lets the clerks start before a look is bought; the change has to reach clerks
    // already in the scene.
    h.step();
    data->SetGem(200);
    openRoom();
    // The price is read from the tile, so the test holds for any price up to the 200 gems given.
    const int price = look(5).price;
    look(5).OnClickBuy();
    look(5).OnClickBuy();  // owned now: no second payment
    EXPECT_EQ(data->Gem(), 200 - price);
    EXPECT_EQ(record().skinsMaleUnlock[5], 1);
    EXPECT_EQ(skins->SkinMaleSelect(), 5);
    EXPECT_TRUE(look(5).isUnlock);
    EXPECT_TRUE(shown(look(5).btnWearing));
    EXPECT_FALSE(shown(look(5).btnPutOn));
    EXPECT_TRUE(shown(look(2).btnPutOn));  // the look worn before
    for (auto* clerk : clerks) EXPECT_EQ(clerk->currentSkin, "look_5");
    // Owned tiles come first, three to a row.
    auto& firstRow = *room->rowChar[0].get();
    EXPECT_EQ(firstRow.child(0).getComponent<game::BoxCharactersSelect>()->idSkin, 2);
    EXPECT_EQ(firstRow.child(1).getComponent<game::BoxCharactersSelect>()->idSkin, 5);
    // Reading the save file back shows that the purchase was written at once, not just kept in
    // memory.
    EXPECT_EQ(game::DataController::ReadSaveFile(data->dataPath()).skinsMaleUnlock[5], 1);

    // Wearing the old look again re-skins them back.
    look(2).OnClickPutOnSkin();
    for (auto* clerk : clerks) EXPECT_EQ(clerk->currentSkin, "look_2");
}

TEST_F(Dressing, APlaceholderTileShowsNoButtonAndNoLock) {
    openRoom();
    // The placeholder takes a place in the room without being a look. It belongs to no state,
    // neither for sale, owned nor worn, so the controls of those states must stay hidden.
    auto& placeholder = look(game::BoxCharactersSelect::kPlaceholder);
    EXPECT_FALSE(shown(placeholder.btnBuy));
    EXPECT_FALSE(shown(placeholder.btnPutOn));
    EXPECT_FALSE(shown(placeholder.btnWearing));
    EXPECT_FALSE(shown(placeholder.lockImg));
    EXPECT_FALSE(shown(placeholder.focus));
    EXPECT_FALSE(placeholder.getComponent<engine::ui::Button>()->interactable());  // nothing to preview
}

TEST_F(Dressing, TheGenderButtonShowsTheOtherSetWithItsWornLook) {
    skins->SetSkinFemaleSelect(2);
    // Look 4 is unlocked in the female list alone. The same tile id must therefore read as locked
    // in the male set and as unlocked after the switch, which shows that the tiles are refreshed
    // from the other list.
    record().skinsFemaleUnlock[4] = 1;
    openRoom();
    EXPECT_FALSE(room->isFemale);
    // The sprite index runs opposite to isFemale: sprite 1 while the male set is open, sprite 0
    // while the female set is.
    EXPECT_EQ(room->ImageGender.get()->sprite(), room->genderSprites[1]);
    EXPECT_FALSE(look(4).isUnlock);
    room->OnClickGender();
    EXPECT_TRUE(room->isFemale);
    EXPECT_EQ(room->ImageGender.get()->sprite(), room->genderSprites[0]);
    EXPECT_TRUE(look(4).isUnlock);
    // Switching also previews the look worn in the newly opened set, here the 2 selected before
    // the room was entered.
    EXPECT_EQ(room->previewName.get()->text(), "Classic Suit");  // look_female_2
    // A look not owned previews with its price.
    look(6).OnClickTestSkin();
    EXPECT_TRUE(shown(room->imgPrice));
    EXPECT_EQ(room->previewName.get()->text(), "Royal Coat");  // look_female_6
    EXPECT_EQ(look(6).nameText.get()->text(), "Royal Coat");
    // The price label has no field of its own here and is reached as the first child of the buy
    // button, so a change to that button's children breaks this line.
    EXPECT_EQ(look(6).btnBuy.get()->gameObject().child(0).getComponent<engine::ui::Text>()->text(), "100 gems");
}

}  // namespace
