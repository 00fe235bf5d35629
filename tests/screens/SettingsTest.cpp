/*
 * Drives the settings screen, the panels it opens, the shop and the gift sign-up screen inside a
 * booted lobby, and checks the version comparison and the feedback link as plain functions. The
 * boot puts the settings on one screen machine and the shop on another, so a test switches a
 * machine to a state, presses buttons by object name and lets game time run before it looks.
 * Results are read from visible objects and from shared services such as the stored preferences,
 * the opened links and the analytics events. Those services are singletons, so a test sets or
 * clears what it depends on before it acts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LobbyBoot.h"
#include "data/AudioController.h"
#include "engine/device/Device.h"
#include "engine/device/Links.h"
#include "engine/storage/Localization.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "platform/firebase/Analytics.h"
#include "screens/panels/ConfirmPanelController.h"
#include "screens/settings/GiftCodePanel.h"
#include "screens/shop/ItemSpin.h"
#include "screens/settings/LanguagePanel.h"
#include "screens/lobby/PopupHolder.h"
#include "screens/panels/RewardPanel.h"
#include "screens/settings/RatePanel.h"
#include "screens/settings/SaveProgressPanel.h"
#include "screens/settings/SettingState.h"
#include "screens/shop/ShopPanelState.h"
#include "screens/settings/SubscribeState.h"
#include "services/accounts/AccountTransactionController.h"
#include "services/accounts/FirebaseServiceController.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace {

using game::SettingState;
namespace screens = game::screens;

// ---- the version mark

struct VersionCase {
    // The name becomes the test's suffix, so it must be unique in the table and hold only letters,
    // digits or underscores. The flag is the expected answer to whether the remote version is
    // above the build's.
    const char* name;
    const char* build;
    const char* remote;
    bool newer;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class NewerVersion : public ::testing::TestWithParam<VersionCase> {};

// The build comes first and the remote second; swapping the two arguments would turn the result of
// each unequal pair around.
TEST_P(NewerVersion, ComparesMajorMinorAndPatchInTurn) {
    const auto& c = GetParam();
    EXPECT_EQ(SettingState::IsNewerVersion(c.build, c.remote), c.newer);
}

// The rows pin down where simpler comparisons fail. As text, "1.9.12" sorts after "1.10.0" because
// 9 is above 1, yet minor 10 is newer than minor 9. Packed with a factor of 1000 per part,
// 1.1000.0 gives 1000000 + 1000000 = 2000000, the same as 2.0.0, and the update would be missed;
// 1.2.1000 and 1.3.0 collide the same way at 1003000. What follows a "b" does not count, so
// 1.0.1b9 equals 1.0.1b1. Input that is no version on either side gives false, so a malformed
// remote value never announces an update.
INSTANTIATE_TEST_SUITE_P(
    Table, NewerVersion,
    ::testing::Values(VersionCase{"MinorTenAgainstNinePatchTwelve", "1.9.12", "1.10.0", true},
                      VersionCase{"Equal", "1.10.0", "1.10.0", false},
                      VersionCase{"HigherPatchInTheBuild", "1.10.3", "1.10.2", false},
                      VersionCase{"BuildNumberAfterB", "1.0.0b3", "1.0.1b1", true},
                      VersionCase{"SameBeforeBWhateverTheBuildNumber", "1.0.1b9", "1.0.1b1", false},
                      VersionCase{"MinorOfAThousandIsBelowTheNextMajor", "1.1000.0", "2.0.0", true},
                      VersionCase{"PatchOfAThousandIsBelowTheNextMinor", "1.2.1000", "1.3.0", true},
                      VersionCase{"LargeMinorIsAboveASmallerOne", "1.2000.0", "1.999.5", false},
                      VersionCase{"TwoPartsIsNoVersion", "1.0", "1.0.1", false},
                      VersionCase{"WordsAreNoVersion", "abc", "1.0.0", false},
                      VersionCase{"EmptyRemote", "1.0.0", "", false},
                      VersionCase{"NegativeIsNoVersion", "1.-1.0", "1.0.0", false},
                      VersionCase{"TooManyDigitsIsNoVersion", "1.0.0", "1.99999999999.0", false},
                      VersionCase{"SpacesAroundAreTrimmed", " 1.0.0\n", "1.0.1", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the feedback mail

TEST(FeedbackMail, TheLinkCarriesEveryPartEscaped) {
    // The device name shows why escaping matters: a bare & would end the subject field and a bare
    // # would start a fragment, cutting the mail short. With them escaped, "Pixel 8 & Pro #2"
    // becomes "Pixel%208%20%26%20Pro%20%232". The last argument is the player class, written as
    // "_t3" here. Passing -1 drops that suffix and the whole "_fbid_" part, so the "u" of the
    // second call appears nowhere in its link.
    EXPECT_EQ(SettingState::FeedbackMailLink("help@hotel.example", "id-1", "Not_Logged_In_Device", "Pixel 8 & Pro #2",
                                             "1.0.0", 3),
              "mailto:help@hotel.example?subject=Simmo%20Feedback_id_id-1_fbid_Not_Logged_In_Device_"
              "Pixel%208%20%26%20Pro%20%232_1.0.0_t3&body=Your%20Feedback%20here:");
    // The rate panel's short mail: no user id, no player class.
    EXPECT_EQ(SettingState::FeedbackMailLink("help@hotel.example", "id/1?", "u", "Phone", "2.1", -1),
              "mailto:help@hotel.example?subject=Simmo%20Feedback_id_id%2F1%3F_Phone_2.1&body=Your%20Feedback%20here:");
}

// ---- the settings screen

struct SettingsBoot : screens_test::LobbyBoot {
    // These pointers do not own anything; the objects belong to the engine of the harness and are
    // valid as long as this boot lives.
    SettingState* settings = nullptr;
    game::ShopPanelState* shop = nullptr;
    game::AudioController* audio = nullptr;

    // The audio controller is added before the settings are built, and one step runs at the end so
    // that the new components have had a frame before a test touches them.
    SettingsBoot() {
        audio = &services->addComponent<game::AudioController>();
        settings = &SettingState::Build(game::ScreenMachines::State(machines->Sub(), screens::SettingState));
        shop = &game::ShopPanelState::Build(game::ScreenMachines::State(machines->Sub2(), screens::ShopPanel));
        h.step();
    }
    // Goes through the machine as the game does, so the state's entry work runs again on each
    // opening.
    void open() {
        machines->Sub().switchState(screens::SettingState);
        h.runFor(0.1);  // the bar changes 20 ms later
    }
    engine::GameObject& object() { return settings->gameObject(); }
    // Neither the object nor its component is checked for null, so a misspelt name crashes the
    // test instead of failing an expectation.
    std::string text(const char* name) {
        return object().findDeep(name)->getComponent<engine::ui::Text>()->text();
    }
    // Asks for the whole chain of parents, so an object that is itself active but sits under a
    // hidden parent counts as not shown.
    bool shown(const char* name) { return object().findDeep(name)->activeInHierarchy(); }
    // Gives null when no such panel exists, which the tests use both to see that a panel opened
    // and that it has closed.
    template <class T>
    T* panel() { return h.engine().findObjectOfType<T>(); }
};

struct Settings : ::testing::Test, SettingsBoot {};

// Only the music and the vibration are pressed, so the sound staying on shows that the switches
// are independent. The stored value is read with a default of 1; a result of 0 therefore proves
// that the setting was written, not merely missing.
TEST_F(Settings, TheSwitchesFlipTheStoredSettings) {
    open();
    EXPECT_EQ(text("Music"), "on");
    press(object(), "MusicButton");
    press(object(), "VibrationButton");
    EXPECT_FALSE(audio->Music());
    EXPECT_TRUE(audio->SFX());
    EXPECT_FALSE(audio->Vibration());
    EXPECT_EQ(engine::Prefs::get().getInt(game::AudioController::kMusicKey, 1), 0);
    EXPECT_EQ(text("Music"), "off");
    EXPECT_EQ(text("Sound"), "on");
    EXPECT_EQ(object().findDeep("MusicButton")->getComponent<engine::ui::Image>()->sprite(), "music_off");
    press(object(), "MusicButton");
    EXPECT_TRUE(audio->Music());
}

TEST_F(Settings, SignedOutItOffersTheSignInAndNoDeletion) {
    // The bar's states are noted after a short run, before the settings replace them with "Empty";
    // the last check compares against this value to see that closing restored what was there.
    h.runFor(0.1);
    const auto before = game::CurrencyState::Instance().ActiveStates();
    open();
    EXPECT_EQ(text("Label"), "Save Progress");
    EXPECT_FALSE(shown("DeleteAccountButton"));
    EXPECT_EQ(machines->Sub().currentName(), screens::SettingState);
    EXPECT_EQ(game::CurrencyState::Instance().ActiveStates(), "Empty");

    // The sign-in button opens the sign-in panel and closes the settings at once.
    press(object(), "LogButton");
    auto* signIn = panel<game::SaveProgressPanel>();
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->gameObject().name(), game::SaveProgressPanel::kSignInName);
    EXPECT_EQ(machines->Sub().currentName(), screens::EmptyState);
    h.runFor(0.1);
    EXPECT_EQ(game::CurrencyState::Instance().ActiveStates(), before);  // the bar is back
}

// A stored Apple user id is all it takes here to count as signed in. It must be stored before the
// screen opens, because the label and the deletion button are checked right after opening. The
// same button leads to the same panel type in both cases, so the panel's object name tells sign-in
// from sign-out.
TEST_F(Settings, SignedInItOffersTheSignOutAndTheDeletion) {
    engine::Prefs::get().setString(game::AccountTransactionController::kAppleUserIdKey, "apple-1");
    open();
    EXPECT_EQ(text("Label"), "Sign Out");
    EXPECT_TRUE(shown("DeleteAccountButton"));
    press(object(), "LogButton");
    ASSERT_NE(panel<game::SaveProgressPanel>(), nullptr);
    EXPECT_EQ(panel<game::SaveProgressPanel>()->gameObject().name(), game::SaveProgressPanel::kSignOutName);
}

TEST_F(Settings, TheDeletionAsksFirstAndLogsEachAnswer) {
    services->addComponent<game::FirebaseServiceController>();
    engine::Prefs::get().setString(game::AccountTransactionController::kAppleUserIdKey, "apple-1");
    // The event log is shared, so it is emptied first; otherwise earlier events of the same name
    // could join the two expected sources. "Click" comes from opening the dialog and "No" from
    // declining it, in that order.
    platform::Analytics::get().clear();
    open();
    press(object(), "DeleteAccountButton");
    auto* dialog = h.engine().findObjectOfType<game::ConfirmPanelController>();
    ASSERT_NE(dialog, nullptr);
    press(dialog->gameObject(), "NoButton");
    h.runFor(0.5);
    EXPECT_EQ(h.engine().findObjectOfType<game::ConfirmPanelController>(), nullptr);
    std::vector<std::string> sources;
    for (const auto& e : platform::Analytics::get().eventsNamed("delete_account_data")) sources.push_back(e.param("source"));
    EXPECT_EQ(sources, (std::vector<std::string>{"Click", "No"}));
    EXPECT_TRUE(game::AccountTransactionController::IsLoggedIn());  // nothing deleted
}

// Follows one panel through a time-out, a refusal, a retry and a success. The answers are given by
// calling the panel's handlers directly, so no server takes part.
TEST_F(Settings, TheGiftCodePanelCoversItselfWhileRedeemingAndShowsItsResults) {
    open();
    press(object(), "GiftCodeButton");
    auto* gift = panel<game::GiftCodePanel>();
    ASSERT_NE(gift, nullptr);
    h.step();
    EXPECT_FALSE(gift->blockPanel.get()->activeSelf());
    EXPECT_FALSE(gift->retryBtn.get()->activeSelf());
    gift->inputField.get()->setText("HOTEL-2027");
    press(gift->gameObject(), "RedeemButton");
    EXPECT_TRUE(gift->blockPanel.get()->activeSelf());
    // 14 s on the wall clock and 0.5 s of running make 14.5 s, just short of the 15 s limit, so
    // the cover must still be up. The next second brings it to 15.5 s and the cover goes.
    h.advanceWallClock(14);
    h.runFor(0.5);
    EXPECT_TRUE(gift->blockPanel.get()->activeSelf());
    h.runFor(1);
    EXPECT_FALSE(gift->blockPanel.get()->activeSelf());  // 15 s and no answer
    gift->OnRedeemFailed("This code has expired");
    EXPECT_TRUE(gift->failPanel.get()->activeSelf());
    EXPECT_EQ(gift->failMessage.get()->text(), "This code has expired");
    EXPECT_TRUE(gift->retryBtn.get()->activeSelf());
    EXPECT_FALSE(gift->redeemBtn.get()->activeSelf());
    // Retrying hides the failure and empties the field, so the refused code has to be typed again.
    press(gift->gameObject(), "RetryButton");
    EXPECT_FALSE(gift->failPanel.get()->activeSelf());
    EXPECT_EQ(gift->inputField.get()->text(), "");
    game::Pack pack;
    pack.id = "gift_code";
    pack.gem = 15;
    gift->OnRedeemSuccess(pack);
    // The panel takes a moment to close, so both checks wait half a second: the gift panel is gone
    // and the reward panel has taken over.
    h.runFor(0.5);
    EXPECT_EQ(panel<game::GiftCodePanel>(), nullptr);
    EXPECT_NE(panel<game::RewardPanel>(), nullptr);
}

TEST_F(Settings, TheDeviceIdentifierShowsFromTheSixthTap) {
    open();
    // Five taps are one short of the limit, so the identifier must still be hidden; the sixth
    // press below reveals it.
    for (int tap = 1; tap <= 5; ++tap) press(object(), "DeviceIdButton");
    EXPECT_FALSE(shown("DeviceId"));
    press(object(), "DeviceIdButton");
    ASSERT_TRUE(shown("DeviceId"));
    EXPECT_EQ(object().findDeep("DeviceId")->getComponent<engine::ui::InputField>()->text(),
              engine::Device::get().info().uniqueId);
    // Closing does not start the count again.
    settings->OnClickCloseBtn();
    h.runFor(0.5);
    open();
    // The count lives in the settings state and survives closing and reopening. It is 6 here,
    // neither 0 after a reset nor 7, so opening does not count as a tap.
    EXPECT_EQ(settings->countClickVersion, 6);
}

TEST_F(Settings, ContactOpensTheMailAndTheVersionButtonTheStorePage) {
    // The model is changed before the button is pressed because the link is built from the
    // device's info. Its space and plus sign must arrive as %20 and %2B, since some mail programs
    // read a bare plus as a space. No player class has been set, which gives "_t0".
    engine::Device::get().mutableInfo().model = "Tab S9+";
    open();
    press(object(), "ContactButton");
    const auto& id = engine::Device::get().info().uniqueId;
    EXPECT_EQ(engine::Links::get().last(), "mailto:" + settings->links.feedbackEmail + "?subject=Simmo%20Feedback_id_" +
                                               id + "_fbid_Not_Logged_In_Device_Tab%20S9%2B_" +
                                               engine::Device::get().info().version +
                                               "_t0&body=Your%20Feedback%20here:");
    press(object(), "VersionButton");
    EXPECT_EQ(engine::Links::get().last(), "market://details?id=" + engine::Device::get().info().applicationId);
}

// Only English ships: the choice offers it alone.
TEST_F(Settings, TheLanguageChoiceOffersTheShippedLanguagesOnly) {
    open();
    EXPECT_EQ(text("TextLanguage"), "EN");
    press(object(), "LanguageButton");
    auto* languages = panel<game::LanguagePanel>();
    ASSERT_NE(languages, nullptr);
    // The size check guards the lookup below: at() throws when the key is absent, and a count of
    // one together with "English" proves that no other language is offered.
    ASSERT_EQ(languages->items.size(), 1u);
    EXPECT_TRUE(languages->items.at("English").get()->isOn());
    EXPECT_EQ(languages->gameObject().find("Language_French"), nullptr);
    // Choosing the language that is already current changes nothing and leaves the panel open,
    // which is why it is closed separately.
    press(languages->gameObject(), "Language_English");
    EXPECT_EQ(engine::Localization::get().currentLanguage(), "English");
    EXPECT_EQ(text("TextLanguage"), "EN");
    press(languages->gameObject(), "CloseButton");
    h.runFor(0.5);
    EXPECT_EQ(panel<game::LanguagePanel>(), nullptr);
}

// A second table under the assets folder adds its language, with its code.
TEST(LanguageChoice, OffersEachKnownLanguageWhoseTableShips) {
    // The folder is declared before the harness, so it is destroyed after it and the files outlast
    // the engine that reads them.
    testing_support::TempDir assets;
    std::filesystem::create_directories(assets / "Localization");
    for (const char* language : {"English", "French", "Klingon"})
        std::ofstream(assets / "Localization" / (std::string(language) + ".json")) << R"({"map": "Map"})";
    testing_support::EngineHarness h(assets.path().string());
    // Both conditions are needed. "Klingon" has a table but is not a language the panel knows, so
    // it is left out. The codes come in the same order as the names, so index 1 is "French" in one
    // list and "FR" in the other.
    EXPECT_EQ(game::LanguagePanel::Languages(), (std::vector<std::string>{"English", "French"}));
    EXPECT_EQ(game::LanguagePanel::LanguageCodes(), (std::vector<std::string>{"EN", "FR"}));
    engine::Localization::get().setLanguage("French");
    EXPECT_EQ(game::LanguagePanel::GetCurrentLanguageCode(), "FR");
    // Spanish has no table in this folder, so it has no entry among the offered languages and its
    // code is empty.
    engine::Localization::get().setLanguage("Spanish");
    EXPECT_EQ(game::LanguagePanel::GetCurrentLanguageCode(), "");
    // The current language is held in a singleton, so it is put back for the tests that run
    // afterwards.
    engine::Localization::get().setLanguage("English");
}

TEST_F(Settings, RatingRemembersTheChoiceAndOpensTheStorePage) {
    open();
    press(object(), "RateButton");
    auto* rate = panel<game::RatePanel>();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->gameObject().name(), game::RatePanel::kName);  // no remote "rate_us": the plain panel
    press(rate->gameObject(), "RateButton");
    // The default is 0, so reading 1 shows that pressing the button stored the choice. The store
    // page is opened by the same press, before the panel has finished closing.
    EXPECT_EQ(engine::Prefs::get().getInt(game::RatePanel::RATE_US, 0), 1);
    EXPECT_EQ(engine::Links::get().last(), settings->links.StoreUrl());
    h.runFor(0.5);
    EXPECT_EQ(panel<game::RatePanel>(), nullptr);
}

// ---- the shop

struct ShopCase {
    // Chapter is the hotel and level the position inside it; the flag says whether the wheel tiles
    // are expected in place of the ordinary item.
    const char* name;
    int chapter, level;
    bool tiles;
};
void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }

class ShopSpinTiles : public ::testing::TestWithParam<ShopCase> {};

// The level limit applies to the first hotel alone. Level 18 of hotel 1 still shows the item,
// level 19 shows the tiles, and level 1 of hotel 2 shows them too although 1 is below 19. The two
// displays exclude each other, so both are checked.
TEST_P(ShopSpinTiles, ShowTheWheelTilesFromLevelNineteenOfTheFirstHotel) {
    const auto& c = GetParam();
    SettingsBoot s;
    auto level = std::make_shared<game::LevelData>();
    level->chapter = c.chapter;
    level->id = c.level;
    // The current level is set before the machine enters the shop. The shop was already built by
    // the boot, so the choice between tiles and item has to be made on showing, not on building.
    game::LevelDataController::Instance().currentLevel = level;
    s.machines->Sub2().switchState(screens::ShopPanel);
    s.h.step();
    EXPECT_EQ(s.shop->spinTiles.at(0).get()->gameObject().activeSelf(), c.tiles);
    EXPECT_EQ(s.shop->itemMaster.get()->activeSelf(), !c.tiles);
}

INSTANTIATE_TEST_SUITE_P(Table, ShopSpinTiles,
                         ::testing::Values(ShopCase{"Hotel1Level18", 1, 18, false}, ShopCase{"Hotel1Level19", 1, 19, true},
                                           ShopCase{"Hotel2Level1", 2, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second page replaces the first, so both are checked; showing it without hiding the first
// would leave the two on top of each other.
TEST_F(Settings, TheShopShowsItsSecondPageOnMore) {
    machines->Sub2().switchState(screens::ShopPanel);
    h.runFor(0.1);
    EXPECT_EQ(game::CurrencyState::Instance().ActiveStates(), "GemCoin");
    press(shop->gameObject(), "MoreButton");
    h.runFor(0.3);
    EXPECT_FALSE(shop->firstPanel.get()->activeSelf());
    EXPECT_TRUE(shop->secondPanel.get()->activeSelf());
}

TEST_F(Settings, ClosingTheShopInTheDressRoomLeavesTheGemBar) {
    // Adds the dress room as a bare state with no screen built in it. The shop only needs the
    // other machine to be in that state when it closes.
    game::ScreenMachines::State(machines->Sub(), screens::CharacterState);
    machines->Sub().switchState(screens::CharacterState);
    auto& bar = game::CurrencyState::Instance();
    // The bar starts in the blank gem state, so finding "Gem" at the end shows that closing the
    // shop set it for the dress room and did not just leave it alone.
    bar.ChangeState(game::ShopPanelState::kGemBlankState, true);
    machines->Sub2().switchState(screens::ShopPanel);
    h.step();
    press(shop->gameObject(), "CloseButton");
    h.runFor(0.5);
    EXPECT_EQ(machines->Sub2().currentName(), screens::EmptyState);
    EXPECT_EQ(bar.ActiveStates(), "Gem");
}

// ---- the gift sign-up screen

TEST_F(Settings, TheSignUpSendsOnlyWithTheConsentTicked) {
    auto& subscribe = game::SubscribeState::Build(game::ScreenMachines::State(machines->Sub(), screens::SubscribeState));
    auto& holder = h.engine().createObject("Holder").addComponent<game::PopupHolder>();
    // The screen is handed the holder that it must remove when it is done. Without this link the
    // last check could not tell whether the popup queue was released.
    subscribe.popupHolder = holder;
    machines->Sub().switchState(screens::SubscribeState);
    h.step();
    auto* send = subscribe.sendBtn.get();
    EXPECT_FALSE(send->interactable());
    press(subscribe.gameObject(), "ConsentToggle");
    EXPECT_TRUE(subscribe.confirm.get()->isOn());
    EXPECT_TRUE(send->interactable());
    press(subscribe.gameObject(), "ConsentToggle");
    EXPECT_FALSE(send->interactable());
    // The number of opened links is compared, not the last link, because the last one would look
    // the same if nothing or the same address had been opened. The refused click must return false
    // and leave the count as it was.
    const auto opened = engine::Links::get().opened().size();
    EXPECT_FALSE(send->clickNow());
    EXPECT_EQ(engine::Links::get().opened().size(), opened);
    // This third press ticks the consent again after the second one cleared it, so the send button
    // works for the real press.
    press(subscribe.gameObject(), "ConsentToggle");
    press(subscribe.gameObject(), "SendButton");
    EXPECT_EQ(engine::Links::get().last(), subscribe.links.giftSignUp);
    EXPECT_TRUE(record().hasSubscribe);
    h.runFor(0.5);
    EXPECT_EQ(machines->Sub().currentName(), screens::EmptyState);
    EXPECT_EQ(h.engine().findObjectOfType<game::PopupHolder>(), nullptr);  // the popup queue goes on
}

}  // namespace
