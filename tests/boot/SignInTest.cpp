/*
 * Plays sign-in, cloud synchronisation, the sign-in reward and account deletion from end to end on
 * simulated phones, with the answers of Facebook, Apple, Firebase and the database scripted
 * through the platform singletons. A sign-in runs from the provider's answer through Firebase auth
 * to a comparison of the cloud record with the local save, then shows a status on the overlay;
 * closing that overlay opens the reward panel or reloads a hotel. Answers are set before the call
 * that asks for them, and time is moved by running the harness. The cloud file and the data folder
 * are passed in by path, so a test can build two phones on one cloud, or two runs on one phone, by
 * reusing a path.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "boot/StartupChain.h"
#include "data/DataController.h"
#include "data/GameData.h"
#include "data/bus/MessageManager.h"
#include "data/scenes/SceneController.h"
#include "engine/util/Crypto.h"
#include "engine/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/apple/AppleSignIn.h"
#include "platform/device/CredentialStore.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/firebase/FirebaseAuth.h"
#include "platform/firebase/RealtimeDatabase.h"
#include "screens/panels/RewardPanel.h"
#include "services/accounts/AccountTransactionController.h"
#include "services/accounts/AppleSignInController.h"
#include "services/accounts/FacebookController.h"
#include "services/accounts/FirebaseServiceController.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using platform::ProviderAnswer;
using testing_support::EngineHarness;
using testing_support::TempDir;

// The overlay puts this after the detail of a finished sign-in, even when the detail itself is
// empty. The tests compare whole strings, so new wording or another colour in the overlay has to
// be repeated here.
constexpr const char* kHint = "\n\n<color=#005ed2>Double tap to close.</color>";
// User id of the scripted answers. The key of the cloud node is derived from it too, so cloud()
// and seedCloud() find the account's node only while sign-ins use this same id.
constexpr const char* kAnn = "fb-ann";

// Binary mode keeps the bytes as they are on disk, which the search for secrets depends on.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The default delay of 0.2 s lets a login and a Firebase answer follow each other within the 1 s
// that signIn() runs. The error text is filled in for each kind, but a test sees it in a status
// only where a failure is reported.
ProviderAnswer answer(ProviderAnswer::Kind kind, double delay = 0.2, std::string error = "network down") {
    return ProviderAnswer{kind, kAnn, "Ann", std::move(error), delay};
}

// One phone: the game's services on its own data folder, its cloud database in `cloudFile`,
// started to a loaded save (the hotel scenes are empty stand-ins).
struct Phone {
    std::unique_ptr<EngineHarness> h = std::make_unique<EngineHarness>();
    // Borrowed: the object belongs to the engine inside `h`, so the pointer is good only as long
    // as the harness is.
    engine::GameObject* services = nullptr;

    // The harness is built by its member initialiser before this body runs, so the settings below
    // land on a fresh set-up. Data folder, cloud file and provider answers are in place before the
    // first controller exists, because loading the save and the silent sign-in happen during
    // start-up. An empty `dataDir` keeps the folder the harness chose.
    explicit Phone(const std::string& cloudFile, bool appleSupported = false, const std::string& dataDir = "") {
        if (!dataDir.empty()) engine::Paths::get().setDataDir(dataDir);
        platform::RealtimeDatabase::get().setFilePath(cloudFile);
        platform::FacebookSdk::get().setLoginAnswer(answer(ProviderAnswer::Kind::User));
        platform::AppleSignIn::get().setSupported(appleSupported);
        auto& engine = h->engine();
        SceneController::RegisterScenes(engine);
        for (const char* scene : {"Hotel_1", "Hotel_2", "Hotel_3", "Reset"})
            engine.registerScene(scene, [](engine::Scene&) {});
        auto& o = engine.createObject("Services");
        // Closing the overlay can load a hotel scene; without this the controllers would go with
        // the scene they were made in.
        engine.dontDestroyOnLoad(o);
        services = &o;
        // MessageManager comes first here, as it does in the game's own first-scene list.
        o.addComponent<MessageManager>();
        o.addComponent<SceneController>();
        o.addComponent<FirebaseServiceController>();
        o.addComponent<AccountTransactionController>();
        o.addComponent<FacebookController>();
        o.addComponent<AppleSignInController>();
        StartupChain::CreateGameServices(engine);
        StartupChain::WireGameState({});
        // gtest's ASSERT macros cannot be used in a constructor, so a save that does not load
        // within 2 s is reported here and the test body still runs.
        EXPECT_TRUE(h->runUntil([] { return DataController::Instance().IsLoaded(); }, 2));
    }

    DataController& data() { return DataController::Instance(); }
    fs::path dataDir() { return engine::Paths::get().dataDir(); }
    AccountTransactionController& overlay() { return AccountTransactionController::Instance(); }
    FirebaseServiceController& firebase() { return FirebaseServiceController::Instance(); }
    std::string title() { return overlay().transactionStatus->text(); }
    std::string detail() { return overlay().detailStatus->text(); }
    bool overlayShown() { return overlay().panel->activeSelf(); }

    // Writes the field directly and then saves. The save is what matters to the cloud tests: while
    // signed in, it starts the 5 s wait for a push.
    void setLevelsDone(std::vector<int> done) {
        data().gameData().levelsDoneByHotel = std::move(done);
        data().SaveData();
    }
    // Signs in with Facebook and waits for the status.
    void signIn() {
        // One second covers the default answers. With an answer that is later or missing, this
        // returns with the overlay still on "Processing".
        FacebookController::Instance().LoginWithFaceBook();
        h->runFor(1.0);
    }
    void doubleTap() {
        auto* button = overlay().panel->find("DoubleTap")->getComponent<engine::ui::Button>();
        button->click();
        h->step();
    }
    // The reward panel that opened, when one did: its box opens, then the claim.
    bool claimReward() {
        // The extra 0.05 s puts the look-up just after the panel's spawn delay. The wait is spent
        // even when no panel comes, and false then tells the caller that no reward was owed.
        h->runFor(RewardPanel::kSpawnDelaySeconds + 0.05);
        auto* panel = h->engine().findObjectOfType<RewardPanel>();
        if (!panel) return false;
        // The box has to finish its skin and opening times before the click, or the claim would
        // come too early in the panel's sequence.
        h->runFor(RewardPanel::kBoxSkinSeconds + RewardPanel::kBoxOpenSeconds + 0.2);
        panel->OnClickReceiveReward();
        h->runFor(0.5);
        return true;
    }
    // Past the 15 s lock, then the double tap that closes the overlay and the claim of the
    // reward it may open.
    void close() {
        // Waits the full lock time whatever the overlay's state, so it works for finished and for
        // hanging sign-ins alike. The result of claimReward() is dropped because many closes owe
        // no reward.
        h->runFor(AccountTransactionController::kUnlockSeconds);
        doubleTap();
        h->runFor(0.1);
        claimReward();
    }
    // Looks under the Firebase uid derived from the Facebook id, the same key seedCloud() writes.
    // No node gives nullopt; tests with an unreadable copy compare the peeked text instead of
    // parsing it here.
    std::optional<GameData> cloud() {
        auto uid = platform::FirebaseAuth::UserIdFor(platform::AuthCredential::kFacebook, kAnn);
        auto text = platform::RealtimeDatabase::get().peek(uid);
        if (!text) return std::nullopt;
        return GameData::fromJson(*text);
    }
    // Starts from the local record, so the seeded copy differs from it in levels and gems alone.
    // The gem count then shows which of the two records won.
    void seedCloud(std::vector<int> done, int gems) {
        GameData record = data().gameData();
        record.levelsDoneByHotel = std::move(done);
        record.gem = gems;
        auto uid = platform::FirebaseAuth::UserIdFor(platform::AuthCredential::kFacebook, kAnn);
        platform::RealtimeDatabase::get().setRawJsonValue(uid, record.toJson());
        h->step();
    }
};

struct SignIn : ::testing::Test {
    // Declared before `cloudFile`, whose initialiser reads it; members are initialised in order of
    // declaration.
    TempDir cloudDir;
    std::string cloudFile = (cloudDir / "cloud.json").string();
};

// Follows one reward through its stages: owed after the first sign-in, moved to the panel when the
// overlay closes, paid on the claim. It then checks that neither a second sign-in nor a cancelled
// one pays again.
TEST_F(SignIn, TheFirstSignInOfAnAccountUploadsTheRecordAndPaysTwentyGemsOnce) {
    Phone p(cloudFile);
    p.setLevelsDone({3, 0, 0});
    int gems = p.data().Gem();
    p.signIn();
    EXPECT_EQ(p.title(), "Logged in successful");
    EXPECT_EQ(p.detail(), std::string("Data has saved") + kHint);
    ASSERT_TRUE(p.cloud());
    EXPECT_EQ(p.cloud()->levelsDoneByHotel, (std::vector<int>{3, 0, 0}));
    EXPECT_TRUE(AccountTransactionController::IsLoggedIn());

    // With its status shown, the overlay takes a double tap at once; the reward panel pays on claim.
    p.doubleTap();
    EXPECT_FALSE(p.overlayShown());
    // The debt changes hands in this close: the pref key is gone and the panel holds one pending
    // grant, while the gems have not moved yet.
    EXPECT_FALSE(engine::Prefs::get().hasKey(AccountTransactionController::kPendingRewardKey));
    EXPECT_EQ(RewardPanel::PendingGrants(), 1u);
    EXPECT_EQ(p.data().Gem(), gems);
    ASSERT_TRUE(p.claimReward());
    EXPECT_EQ(p.data().Gem(), gems + 20);
    // The phone's start-up loads no scene through SceneController, so an empty name means that
    // nothing was loaded since.
    EXPECT_EQ(RewardPanel::PendingGrants(), 0u);
    // The loaded scene is not reloaded after the reward.
    EXPECT_EQ(SceneController::Instance().LoadedScene(), "");

    // Signing out and in again is no first sign-in.
    p.overlay().LogOut();
    EXPECT_FALSE(AccountTransactionController::IsLoggedIn());
    p.signIn();
    EXPECT_EQ(p.title(), "Welcome back");
    p.close();
    EXPECT_EQ(p.data().Gem(), gems + 20);
    // A failed sign-in later in the run pays nothing either.
    p.overlay().LogOut();
    // A cancelled login ends in a status and a close like a good one, so a reward flag left over
    // from the first sign-in would be paid here.
    platform::FacebookSdk::get().setLoginAnswer(answer(ProviderAnswer::Kind::Cancel));
    p.signIn();
    p.close();
    EXPECT_EQ(p.data().Gem(), gems + 20);
}

// Totals over all hotels decide. A cloud total of 30 + 2 + 0 = 32 beats the local 3; a cloud total
// of 2 + 1 + 0 = 3 is a tie, which the local record wins. After the sign-in the winner must be in
// memory, in the save file and in the cloud.
TEST_F(SignIn, TheCloudRecordOrTheLocalOneWinsByLevelsDone) {
    struct Case {
        const char* title;
        std::optional<std::vector<int>> cloud;  // none: no node
        std::vector<int> winner;
        const char* status;
        // Goes with the missing cloud node: an account that already has a copy has had its first
        // sign-in.
        bool paid;
    };
    const Case cases[] = {
        {"no cloud copy", std::nullopt, {3, 0, 0}, "Logged in successful", true},
        {"cloud further on", std::vector<int>{30, 2, 0}, {30, 2, 0}, "Welcome back", false},
        {"equal totals", std::vector<int>{2, 1, 0}, {3, 0, 0}, "Welcome back", false},
        {"cloud behind", std::vector<int>{1, 0, 0}, {3, 0, 0}, "Welcome back", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        Phone p((dir / "cloud.json").string());
        p.setLevelsDone({3, 0, 0});
        int gems = p.data().Gem();
        // 77 gems mark the cloud record, so the gem count tells below whether it was pulled.
        if (c.cloud) p.seedCloud(*c.cloud, 77);
        p.signIn();
        EXPECT_EQ(p.title(), c.status);
        EXPECT_EQ(p.data().gameData().levelsDoneByHotel, c.winner);
        ASSERT_TRUE(p.cloud());
        EXPECT_EQ(p.cloud()->levelsDoneByHotel, c.winner);
        // The winner is in the save file too.
        EXPECT_EQ(DataController::ReadSaveFile(p.data().dataPath()).levelsDoneByHotel, c.winner);
        // True only in the "cloud further on" case. With no cloud copy the left side is already
        // false and the optional is not dereferenced.
        bool pulled = c.cloud && c.winner == *c.cloud;
        EXPECT_EQ(p.data().Gem(), pulled ? 77 : gems);
        p.close();
        EXPECT_EQ(p.data().Gem(), (pulled ? 77 : gems) + (c.paid ? 20 : 0));
        // Closing without a reward reloads the hotel of the latest level.
        p.h->runFor(5);
        // The pulled record {30, 2, 0} has its latest level in the second hotel, the local {3, 0,
        // 0} in the first. In the paid case the reward panel takes the place of the reload, so the
        // name stays empty.
        EXPECT_EQ(SceneController::Instance().LoadedScene(), c.paid ? "" : pulled ? "Hotel_2" : "Hotel_1");
    }
}

// Fails the sign-in at each of its stages in turn: Facebook's login, Firebase auth, then the
// database. The title is the same for all; the detail tells the stage, and is empty when Facebook
// itself did not log in.
TEST_F(SignIn, EveryFailureEndsInItsStatusAndLeavesTheCloudAlone) {
    struct Case {
        const char* name;
        ProviderAnswer::Kind facebook;
        ProviderAnswer::Kind auth;
        // Null leaves the database working.
        const char* databaseFailure;
        const char* detail;
    };
    const Case cases[] = {
        {"login cancelled", ProviderAnswer::Kind::Cancel, ProviderAnswer::Kind::User, nullptr, ""},
        {"login failed", ProviderAnswer::Kind::Fail, ProviderAnswer::Kind::User, nullptr, ""},
        {"auth cancelled", ProviderAnswer::Kind::User, ProviderAnswer::Kind::Cancel, nullptr,
         "SignInWithCredentialAsync was canceled."},
        {"auth failed", ProviderAnswer::Kind::User, ProviderAnswer::Kind::Fail, nullptr,
         "SignInWithCredentialAsync encountered an error: network down"},
        {"database down", ProviderAnswer::Kind::User, ProviderAnswer::Kind::User, "offline",
         "Can't connect to database: offline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Phone p((dir / "cloud.json").string());
        // These errors are permitted, not demanded: the login and database cases do not reach the
        // auth failure that logs them.
        p.h->expectError("Firebase auth was canceled");
        p.h->expectError("Firebase auth failed");
        int gems = p.data().Gem();
        platform::FacebookSdk::get().setLoginAnswer(answer(c.facebook));
        // Facebook and Firebase get separate answers, so the login can succeed and the auth step
        // after it still fail.
        auto auth = answer(c.auth);
        auth.userId = "-";
        platform::FirebaseAuth::get().setAnswer(auth);
        if (c.databaseFailure) platform::RealtimeDatabase::get().setFailure(c.databaseFailure);
        p.signIn();
        EXPECT_EQ(p.title(), "Failed to log in Facebook. Try again later");
        EXPECT_EQ(p.detail(), std::string(c.detail) + kHint);
        // Cleared before the cloud is looked at, so the empty result below stands for a node that
        // was not written and not for a database that refuses to answer.
        platform::RealtimeDatabase::get().setFailure(std::nullopt);
        EXPECT_FALSE(p.cloud());
        p.close();
        // The close above goes through the same path that pays a first sign-in; a failed one must
        // not have left a reward behind.
        EXPECT_EQ(p.data().Gem(), gems);
    }
}

// The seeded node is valid JSON, but an array and not an object. It must be reported as unreadable
// and left in place, since writing the local record over it would destroy whatever it holds.
TEST_F(SignIn, ACloudCopyThatIsNoSaveRecordIsKept) {
    Phone p(cloudFile);
    p.h->expectError("the cloud copy is not a save record; it is kept");
    auto uid = platform::FirebaseAuth::UserIdFor(platform::AuthCredential::kFacebook, kAnn);
    platform::RealtimeDatabase::get().setRawJsonValue(uid, R"(["not", "a", "record"])");
    p.h->step();
    p.signIn();
    EXPECT_EQ(p.detail(), std::string("Can't connect to database: the cloud copy cannot be read") + kHint);
    // The database gives the text back without the blanks it was seeded with, hence the two
    // spellings of the same array.
    EXPECT_EQ(platform::RealtimeDatabase::get().peek(uid).value_or("-"), R"(["not","a","record"])");
    // Nor does a push replace it.
    p.data().SetCoin(p.data().Coin() + 1);
    p.h->runFor(6);
    EXPECT_EQ(platform::RealtimeDatabase::get().peek(uid).value_or("-"), R"(["not","a","record"])");
}

// Progress no hotel of this game can hold is no record: it is neither adopted nor written over.
TEST_F(SignIn, ACloudCopyWithImpossibleLevelCountsIsNeverAdopted) {
    // In turn: too many levels in each hotel, the largest int, a negative count, a fourth hotel
    // where records have three, and 31 levels, one past the 30 that another test sees adopted.
    // Most of these totals exceed the local 3, so a comparison without a range check would let
    // them win.
    const std::vector<int> cases[] = {{999, 999, 999}, {2147483647, 0, 0}, {-1, 0, 0}, {1, 0, 0, 1}, {31, 0, 0}};
    for (const auto& counts : cases) {
        SCOPED_TRACE(::testing::PrintToString(counts));
        TempDir dir;
        Phone p((dir / "cloud.json").string());
        p.h->expectError("the cloud copy is not a save record");
        p.setLevelsDone({3, 0, 0});
        p.seedCloud(counts, 77);
        auto uid = platform::FirebaseAuth::UserIdFor(platform::AuthCredential::kFacebook, kAnn);
        // Taken after seeding and in the database's own spelling, so the last check compares like
        // with like.
        const auto seeded = platform::RealtimeDatabase::get().peek(uid);
        p.signIn();
        EXPECT_EQ(p.detail(), std::string("Can't connect to database: the cloud copy cannot be read") + kHint);
        EXPECT_EQ(p.data().gameData().levelsDoneByHotel, (std::vector<int>{3, 0, 0}));
        EXPECT_EQ(p.data().gameData().GetTotalLevel(), 3);
        // 77 is the seeded copy's gem count; seeing it here would mean that part of the record was
        // taken over although its levels were not.
        EXPECT_NE(p.data().Gem(), 77);
        EXPECT_EQ(platform::RealtimeDatabase::get().peek(uid), seeded);
    }
}

// Walks the clock of an overlay whose provider stays silent: locked for the first 15 s, open to a
// double tap after that, closed by itself 60 s later, at 75 s.
TEST_F(SignIn, AProviderThatNeverAnswersNeverHoldsTheGame) {
    Phone p(cloudFile);
    platform::FacebookSdk::get().setLoginAnswer(answer(ProviderAnswer::Kind::None));
    p.signIn();
    EXPECT_EQ(p.title(), "Processing");
    // About 1 s has passed, all of it inside signIn().
    p.doubleTap();  // locked for the first 15 s
    EXPECT_TRUE(p.overlayShown());
    p.h->runFor(30);
    EXPECT_EQ(p.title(), "Processing");
    EXPECT_TRUE(p.overlay().autoClose);  // 15 s after opening it takes a double tap
    // ... and closes by itself 60 s after that.
    p.h->runFor(46);
    // 1 s in signIn(), 30 s and 46 s make 77 s, just past the 75 s at which the overlay closes
    // itself.
    EXPECT_FALSE(p.overlayShown());
    p.h->runFor(5);
    // With no reward owed, closing leads back to the hotel of the latest level, so the player is
    // returned to the game.
    EXPECT_EQ(SceneController::Instance().LoadedScene(), "Hotel_1");
    EXPECT_FALSE(AccountTransactionController::IsLoggedIn());

    // Firebase that never answers: the same way out.
    platform::FacebookSdk::get().setLoginAnswer(answer(ProviderAnswer::Kind::User));
    auto never = answer(ProviderAnswer::Kind::None);
    // Facebook now answers and Firebase does not, which leaves the sign-in waiting at its second
    // stage.
    platform::FirebaseAuth::get().setAnswer(never);
    p.signIn();
    p.close();
    EXPECT_FALSE(p.overlayShown());
}

// Once the overlay is closed the player is back in the game, so a login arriving then must not
// sign in or swap the save underneath. The provider's login, the Firebase user and the cloud
// upload are each checked to be absent.
TEST_F(SignIn, ALoginThatAnswersAfterItsOverlayClosedIsUndone) {
    Phone p(cloudFile);
    // The answer is due at 20 s. The overlay is closed at about 16 s (1 + 15), and the 10 s run
    // after that carries the clock past the answer.
    platform::FacebookSdk::get().setLoginAnswer(answer(ProviderAnswer::Kind::User, 20));
    p.signIn();
    p.h->runFor(15);  // unlocked
    p.doubleTap();
    EXPECT_FALSE(p.overlayShown());
    p.h->runFor(10);  // the login answers now
    EXPECT_FALSE(AccountTransactionController::IsLoggedIn());
    EXPECT_FALSE(p.firebase().CurrentUser());
    EXPECT_FALSE(p.cloud());
    EXPECT_TRUE(p.h->log().contains("a sign-in answered after its overlay closed"));
}

// The push delay restarts with each save, so a burst goes up as one push of the final state.
TEST_F(SignIn, SavesWhileSignedInArePushedFiveSecondsAfterTheLast) {
    Phone p(cloudFile);
    p.signIn();
    p.close();
    int coins = p.data().Coin();
    p.data().SetCoin(coins + 1);
    p.h->runFor(3);
    p.data().SetCoin(coins + 2);
    // By now 7.5 s have passed since the first save but 4.5 s since the second. A timer that did
    // not restart would already have pushed.
    p.h->runFor(4.5);
    EXPECT_EQ(p.cloud()->coin, coins);  // not yet: 4.5 s after the last save
    p.h->runFor(1);
    EXPECT_EQ(p.cloud()->coin, coins + 2);
    // Pushes go up as transactions and the database lists its calls by text, so counting the
    // entries that begin with that word counts the pushes. The list is read anew at each call.
    auto transactions = [] {
        const auto& calls = platform::RealtimeDatabase::get().calls();
        return std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("transaction", 0) == 0; });
    };
    auto pushes = transactions();
    p.h->runFor(10);
    EXPECT_EQ(transactions(), pushes);  // one push for the burst

    // Signed out: nothing goes up, now or later.
    p.overlay().LogOut();
    p.data().SetCoin(coins + 3);
    // Twice the push delay, so a wait started before or after signing out would have ended.
    p.h->runFor(10);
    EXPECT_EQ(p.cloud()->coin, coins + 2);
}

TEST_F(SignIn, ASaveNotYetPushedGoesUpWhenTheGameQuits) {
    Phone p(cloudFile);
    p.signIn();
    p.close();
    // Lets the push that follows the reward's claim go out first, so the difference below comes
    // from the new save alone.
    p.h->runFor(6);
    p.data().SetCoin(p.data().Coin() + 9);
    p.h->runFor(1);
    EXPECT_NE(p.cloud()->coin, p.data().Coin());
    // The cloud is checked right after this call with no frame between, so the outstanding push
    // has to be finished inside the quit.
    p.h->engine().applicationQuit();
    EXPECT_EQ(p.cloud()->coin, p.data().Coin());
}

TEST_F(SignIn, TwoPhonesOfOnePlayerShareTheCloudAndNeitherWritesOlderProgressOverNewer) {
    TempDir phoneA, phoneB;
    {
        // Each block is one run of the game. The Phone goes at the end of it, while the data
        // folder and the shared cloud file stay for a later block.
        Phone a(cloudFile, false, phoneA.str());
        a.signIn();
        a.close();  // first sign-in of the account: 20 gems on this phone
        a.setLevelsDone({5, 0, 0});
        a.h->runFor(6);
        EXPECT_EQ(a.cloud()->levelsDoneByHotel, (std::vector<int>{5, 0, 0}));
    }
    {
        Phone b(cloudFile, false, phoneB.str());
        b.setLevelsDone({1, 0, 0});
        int gems = b.data().Gem();
        b.signIn();
        EXPECT_EQ(b.title(), "Welcome back");
        // The cloud's 5 levels beat this phone's 1, so the whole record comes over, gems included.
        EXPECT_EQ(b.data().gameData().levelsDoneByHotel, (std::vector<int>{5, 0, 0}));
        int cloudGems = b.data().Gem();  // the other phone's, with the account's reward
        EXPECT_NE(cloudGems, gems);
        b.close();
        // The node already existed when this phone signed in, so closing owes nothing although it
        // is the phone's first sign-in.
        EXPECT_EQ(b.data().Gem(), cloudGems);  // not paid again
        b.setLevelsDone({8, 0, 0});
        b.h->runFor(6);
        EXPECT_EQ(b.cloud()->levelsDoneByHotel, (std::vector<int>{8, 0, 0}));
    }
    {
        // The first phone again, signed in from its stored login and five levels behind: its
        // saves are not pushed over the newer cloud copy.
        Phone a(cloudFile, false, phoneA.str());
        a.h->runFor(1);
        ASSERT_TRUE(a.firebase().CurrentUser());  // the silent sign-in at the SDK's start
        a.setLevelsDone({6, 0, 0});
        a.h->runFor(6);
        // The save's 6 levels are fewer than the cloud's 8, so the push is refused even though it
        // is the newer write. Progress decides here, not time.
        EXPECT_EQ(a.cloud()->levelsDoneByHotel, (std::vector<int>{8, 0, 0}));
        EXPECT_TRUE(a.h->log().contains("the cloud copy is kept"));
        // An explicit sign-in brings the newer progress over.
        a.overlay().LogOut();
        // An explicit sign-in compares the records and pulls the larger one; the silent one at
        // start did not, as the 6 levels saved above show.
        a.signIn();
        EXPECT_EQ(a.data().gameData().levelsDoneByHotel, (std::vector<int>{8, 0, 0}));
    }
}

// Deletion has to clear the cloud node, the prefs, the game's own files, the save and both logins,
// then end in the Reset scene.
TEST_F(SignIn, DeletingTheAccountRemovesTheCloudCopyAndEveryLocalTrace) {
    Phone p(cloudFile);
    p.setLevelsDone({4, 0, 0});
    p.signIn();
    p.close();
    // One file of the game's, one with another extension, and one that shares the game's .dat
    // extension. The last shows that files must be removed by name and not by extension.
    std::ofstream(p.dataDir() / "ads_data.dat") << "quotas";
    std::ofstream(p.dataDir() / "notes.txt") << "kept";
    std::ofstream(p.dataDir() / "photos.dat") << "another program's";  // the folder is not the game's alone
    engine::Prefs::get().setInt("music_audio", 0);
    engine::Prefs::get().save();
    p.firebase().DeleteAccount();
    p.h->runFor(5);
    EXPECT_FALSE(p.cloud());
    EXPECT_FALSE(engine::Prefs::get().hasKey("music_audio"));
    EXPECT_FALSE(fs::exists(p.dataDir() / "ads_data.dat"));
    EXPECT_TRUE(fs::exists(p.dataDir() / "notes.txt"));
    EXPECT_TRUE(fs::exists(p.dataDir() / "photos.dat"));
    EXPECT_EQ(p.data().gameData().levelsDoneByHotel, (std::vector<int>{0, 0, 0}));
    // The save file is there again after the deletion, holding a fresh record with no levels done.
    EXPECT_EQ(DataController::ReadSaveFile(p.data().dataPath()).levelsDoneByHotel, (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(AccountTransactionController::IsLoggedIn());
    EXPECT_FALSE(p.firebase().CurrentUser());
    EXPECT_EQ(SceneController::Instance().LoadedScene(), "Reset");
}

// With the database refusing, the cloud copy, the local levels and the login all stay. Local data
// may therefore be wiped only after the cloud removal has succeeded, or the player would lose the
// save and keep the account.
TEST_F(SignIn, AFailedRemovalLeavesTheAccountAsItWas) {
    Phone p(cloudFile);
    p.h->expectError("permission denied");
    p.setLevelsDone({4, 0, 0});
    p.signIn();
    p.close();
    platform::RealtimeDatabase::get().setFailure("permission denied");
    p.firebase().DeleteAccount();
    p.h->runFor(1);
    EXPECT_TRUE(p.h->log().contains("can't delete data"));
    platform::RealtimeDatabase::get().setFailure(std::nullopt);
    EXPECT_TRUE(p.cloud());
    EXPECT_EQ(p.data().gameData().levelsDoneByHotel, (std::vector<int>{4, 0, 0}));
    EXPECT_TRUE(AccountTransactionController::IsLoggedIn());
}

TEST_F(SignIn, TheRewardOfARunThatEndsWithTheOverlayOpenIsPaidOnce) {
    {
        // Quitting with the overlay open pays it.
        Phone p(cloudFile);
        int gems = p.data().Gem();
        p.signIn();
        EXPECT_EQ(p.title(), "Logged in successful");
        // The debt is stored as soon as the sign-in has succeeded, before the overlay closes. This
        // is what lets a later start pay it after a killed run.
        EXPECT_TRUE(engine::Prefs::get().hasKey(AccountTransactionController::kPendingRewardKey));
        p.h->engine().applicationQuit();
        // Quitting pays straight into the save, without a panel, and clears the key in the same
        // step. The close below finds nothing left to pay.
        EXPECT_EQ(p.data().Gem(), gems + 20);
        EXPECT_FALSE(engine::Prefs::get().hasKey(AccountTransactionController::kPendingRewardKey));
        p.close();
        EXPECT_EQ(p.data().Gem(), gems + 20);
    }
    TempDir phone, otherCloud;
    int gems = 0;
    {
        // A run killed with the overlay open leaves the reward pending ...
        Phone p((otherCloud / "cloud.json").string(), false, phone.str());
        gems = p.data().Gem();
        p.signIn();
        // Writes the save, so the next run starts from the same gem count that `gems` holds.
        p.data().SaveData();
    }
    {
        // ... and the next start shows it once the save has loaded.
        Phone p((otherCloud / "cloud.json").string(), false, phone.str());
        ASSERT_TRUE(p.claimReward());
        EXPECT_EQ(p.data().Gem(), gems + 20);
        p.h->runFor(1);
        // No panel opens a second time: the claim has settled the debt for this start.
        EXPECT_FALSE(p.claimReward());
        EXPECT_EQ(p.data().Gem(), gems + 20);
    }
}

// Signs in with both providers, makes the game write everything it writes, then searches each log
// line and each file in the data and cloud folders for the tokens, the auth code and the raw
// nonce.
TEST_F(SignIn, SignInSecretsReachNoLogAndNoFile) {
    Phone p(cloudFile, true);
    p.signIn();
    p.close();
    auto facebookToken = platform::FacebookSdk::get().currentAccessToken()->tokenString;
    AppleSignInController::Instance().LoginWithAppleIdAndFirebase();
    p.h->runFor(1);
    auto& store = platform::CredentialStore::get();
    std::vector<std::string> secrets = {facebookToken, *store.get(AppleSignInController::kTokenKey),
                                        *store.get(AppleSignInController::kAuthCodeKey),
                                        *store.get(AppleSignInController::kRawNonceKey)};
    // A save, a push and a flush of the prefs bring the files up to date, so the search covers
    // what a signed-in game puts on disk.
    p.data().SetCoin(p.data().Coin() + 5);
    p.h->runFor(6);
    engine::Prefs::get().save();
    std::vector<std::string> texts;
    for (const auto& line : p.h->log().lines()) texts.push_back(line.text);
    for (const fs::path& dir : {p.dataDir(), cloudDir.path()})
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file()) texts.push_back(readFile(entry.path()));
    for (const auto& secret : secrets) {
        // An empty secret would be found at position 0 of any text, and a very short one could
        // turn up by chance. The length check makes sure a real value is being searched for.
        ASSERT_GE(secret.size(), 16u);
        for (const auto& text : texts) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
}

// Apple is given the SHA-256 of the nonce while the raw value stays in the credential store, and
// each login draws a new one.
TEST_F(SignIn, AppleSignsInWithTheHashOfAFreshNonceWhereThePlatformHasIt) {
    {
        Phone p(cloudFile, true);
        auto& apple = AppleSignInController::Instance();
        ASSERT_TRUE(apple.HasClient());
        apple.LoginWithAppleIdAndFirebase();
        p.h->runFor(1);
        auto raw = platform::CredentialStore::get().get(AppleSignInController::kRawNonceKey);
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->size(), 32u);
        // No position is found when all 32 characters come from the nonce alphabet.
        EXPECT_EQ(raw->find_first_not_of(engine::kNonceAlphabet), std::string::npos);
        EXPECT_EQ(platform::AppleSignIn::get().lastHashedNonce(), engine::sha256Hex(*raw));
        EXPECT_EQ(engine::Prefs::get().getString("apple_user_id"), "apple-player");
        EXPECT_EQ(p.title(), "Logged in successful");
        EXPECT_TRUE(AccountTransactionController::IsLoggedIn());

        // A second login draws another nonce; a failed quick login falls back to the full login.
        platform::AppleSignIn::get().setQuickLoginAnswer(answer(ProviderAnswer::Kind::Fail));
        p.close();
        // The quick login fails, so the full login runs by itself. The changed nonce and the good
        // status below show that it did.
        apple.QuickLoginWithFirebase();
        p.h->runFor(1);
        EXPECT_NE(*platform::CredentialStore::get().get(AppleSignInController::kRawNonceKey), *raw);
        EXPECT_EQ(p.title(), "Welcome back");

        platform::AppleSignIn::get().setLoginAnswer(answer(ProviderAnswer::Kind::Cancel));
        p.close();
        apple.LoginWithAppleIdAndFirebase();
        p.h->runFor(1);
        // The blank before the full stop belongs to the text the overlay shows, and the comparison
        // is exact.
        EXPECT_EQ(p.title(), "Failed to log in using Apple ID . Try again later");
        EXPECT_EQ(p.detail(), std::string("Canceled The user canceled the authorization") + kHint);
    }
    {
        // Without the platform's support there is no client and its login does nothing.
        Phone p(cloudFile, false);
        AppleSignInController::Instance().LoginWithAppleIdAndFirebase();
        p.h->runFor(1);
        EXPECT_FALSE(p.overlayShown());
    }
}

// Separates two outcomes of the credential check: a revoked credential drops the stored user id,
// while a check that itself fails keeps it.
TEST_F(SignIn, ARevokedAppleCredentialSignsOutAtTheNextStart) {
    Phone p(cloudFile, true);
    engine::Prefs::get().setString("apple_user_id", "apple-player");
    platform::AppleSignIn::get().setCredentialState(platform::AppleCredentialState::Revoked);
    AppleSignInController::Instance().CheckCredentialStatusForUserId("apple-player");
    p.h->runFor(0.1);
    EXPECT_FALSE(engine::Prefs::get().hasKey("apple_user_id"));
    // With no state set, the query ends in an error. That says nothing about the credential, so
    // the player must stay signed in.
    platform::AppleSignIn::get().setCredentialState(std::nullopt);
    engine::Prefs::get().setString("apple_user_id", "apple-player");
    AppleSignInController::Instance().CheckCredentialStatusForUserId("apple-player");
    p.h->runFor(0.1);
    EXPECT_TRUE(engine::Prefs::get().hasKey("apple_user_id"));
    EXPECT_TRUE(p.h->log().contains("Error while trying to get credential state Failed"));
}

}  // namespace
}  // namespace game
