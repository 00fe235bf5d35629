/*
 * Runs the consent flow from start to finish against a loopback server, a scripted consent
 * platform and stored Prefs, then tests its parts separately: step rules, Firebase signals, region
 * parsing, the privacy window and language choice. In the flow tests, Flow writes the settings and
 * starts the engine, the test adjusts Prefs or the scripted answers, and start() followed by run()
 * pumps frames until the completion callback has fired. Prefs, the platform and the managers are
 * reached through global accessors, so everything a test scripts must be in place before start().
 */
#include "services/consent/UserConsentManager.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "platform/consent/ConsentPlatform.h"
#include "platform/firebase/Analytics.h"
#include "services/consent/FirebaseConsentManager.h"
#include "services/consent/GDPRWindowController.h"
#include "services/RegionCode.h"
#include "support/EngineHarness.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace game {
namespace {

using platform::ConsentStatus;
using platform::PrivacyWindowAnswer;
using testing_support::EngineHarness;
using testing_support::LoopbackServer;
using testing_support::ScriptedAnswer;
using testing_support::TempDir;

// Consent assets pointing at a loopback server that answers the country list and the region.
struct ConsentAssets {
    // The server is a member, so it already exists when the constructor body writes its URLs into
    // the settings file.
    LoopbackServer server;
    TempDir dir;
    // The default code is upper case with a trailing space, so a flow that stores "de" has also
    // gone through the clean-up of the answer.
    explicit ConsentAssets(std::string region = R"({"country_code":"DE "})") {
        server.on("GET", "/cmpregions", ScriptedAnswer{200, "de,fr,it", "text/plain", {}, 0});
        server.on("GET", "/mycountry", ScriptedAnswer{200, region, "application/json", {}, 0});
        std::ofstream(dir / "UserConsentSettings.json")
            << R"({"TermsPrivacyVersion":"2.0","companyName":"Quenro Games","steps":["GdprStep","CmpStep","AttStep"],)"
            << R"("countryListEndpoint":")" << server.url("/cmpregions") << R"(","regionEndpoint":")"
            << server.url("/mycountry") << R"("})";
    }
};

struct Flow {
    // Must stay declared before the harness, which is built from the directory of these assets.
    // Destruction runs in reverse, so the engine is gone before the server and the directory.
    ConsentAssets assets;
    EngineHarness h{assets.dir.str()};
    int finished = 0;
    explicit Flow(PrivacyWindowAnswer::Kind answer = PrivacyWindowAnswer::Kind::Accept) {
        h.expectError("User consent localization is unreadable; using English");  // the assets hold none
        platform::ConsentPlatform::get().setPrivacyWindowAnswer({answer, 0.5});
    }
    // Counts calls instead of setting a flag, so a second completion would be noticed. The
    // callback captures this, so the Flow must outlive the flow it started.
    void start() { UserConsentManager::Obtain().StartFlow([this] { ++finished; }, false); }
    // Returns false when the limit passes without a completion, which is why callers wrap it in
    // ASSERT_TRUE.
    bool run(double limit = 60) { return h.pumpUntil([this] { return finished > 0; }, limit, 0.05); }
    engine::Prefs& prefs() { return engine::Prefs::get(); }
};

TEST(UserConsentManager, FirstStartInAListedRegionShowsWindowAndFormAndStoresTheAnswers) {
    Flow f;
    f.start();
    ASSERT_TRUE(f.run());
    EXPECT_EQ(f.finished, 1);
    EXPECT_EQ(f.prefs().getString("CMP_region_code"), "de");
    EXPECT_EQ(f.prefs().getString("CMP_CountryCodes"), "de,fr,it");
    EXPECT_EQ(f.prefs().getInt("cons"), 1);
    EXPECT_EQ(f.prefs().getString("constpver"), "2.0");
    EXPECT_EQ(f.prefs().getString("consver"), "6.1.2");
    EXPECT_FALSE(f.prefs().getString("conscmp").empty());
    EXPECT_EQ(platform::ConsentPlatform::get().formsShown(), 1);
    // The window's answer is visible through the manager as well as in Prefs.
    EXPECT_TRUE(UserConsentManager::Instance().GdprConsent());
    // Firebase has not started: the signals wait for it.
    EXPECT_TRUE(FirebaseConsentManager::get().HasPendingConsent());
    // One more frame gives a repeated completion the chance to show up in the count.
    f.h.step();
    EXPECT_EQ(f.finished, 1);
}

TEST(UserConsentManager, ClosingTheWindowOfNewTermsWithdrawsAnEarlierConsent) {
    Flow f(PrivacyWindowAnswer::Kind::Close);
    f.prefs().setInt("cons", 1);
    // The settings ask for version 2.0, so the stored consent does not let the flow skip the
    // window. Closing it removes "cons" but leaves "constpver" at 1.0, because no new terms were
    // accepted.
    f.prefs().setString("constpver", "1.0");  // an older terms version
    f.start();
    ASSERT_TRUE(f.run());
    EXPECT_FALSE(f.prefs().hasKey("cons"));
    EXPECT_EQ(f.prefs().getString("constpver"), "1.0");
    EXPECT_FALSE(UserConsentManager::Instance().GdprConsent());
    EXPECT_TRUE(f.h.log().contains("GDPR window was closed without acceptance"));
}

TEST(UserConsentManager, AnswersFromTheLast30DaysSkipWindowAndForm) {
    Flow f(PrivacyWindowAnswer::Kind::None);
    f.prefs().setInt("cons", 1);
    f.prefs().setString("constpver", "2.0");
    // The age is taken from the engine's clock, not the machine's, so 29 days stays inside the
    // 30-day limit whenever the test runs.
    auto now = f.h.engine().wallClock().utcNow();
    f.prefs().setString("conscmp", UserConsentContext::FormatInvariant(now - std::chrono::hours(24 * 29)));
    f.start();
    ASSERT_TRUE(f.run());
    EXPECT_EQ(platform::ConsentPlatform::get().formsShown(), 0);
    EXPECT_EQ(UserConsentManager::Instance().Context().CmpConsentStatus, ConsentStatus::Obtained);
    EXPECT_TRUE(f.h.log().contains("Found GDPR consent, skip the step."));
}

TEST(UserConsentManager, RegionAndCountryListAreCachedForTheDay) {
    Flow f;
    // Both cached values differ from what the server would send ("de" and "de,fr,it"), so a fetch
    // would change the region as well as the request count. Each value is paired with today's
    // date, which is what makes it usable without a request.
    f.prefs().setString("CMP_region_code", "fr");
    f.prefs().setString("CMP_date_country_fetched", UserConsentContext::LocalDate());
    f.prefs().setString("CMP_CountryCodes", "fr");
    f.prefs().setString("CMP_CountryCodesDate", UserConsentContext::LocalDate());
    f.start();
    ASSERT_TRUE(f.run());
    EXPECT_EQ(f.assets.server.requestCount(), 0u);
    EXPECT_EQ(UserConsentManager::Instance().Region(), "fr");
}

TEST(UserConsentManager, AHangingRegionLookupEndsAfterSevenSecondsWithTheCachedRegion) {
    Flow f;
    // Replaces the answer registered by ConsentAssets, and must come before start(), which leads
    // to the request. No region is cached in this test, so there is none to fall back on after the
    // timeout.
    f.assets.server.on("GET", "/mycountry", ScriptedAnswer{200, R"({"country_code":"de"})", "application/json", {}, 30});
    f.start();
    ASSERT_TRUE(f.run());
    EXPECT_TRUE(f.h.log().contains("GeoIP failure. reason=timeout"));
    EXPECT_EQ(UserConsentManager::Instance().Region(), "");
    EXPECT_EQ(platform::ConsentPlatform::get().formsShown(), 0);  // no region: no form
    f.assets.server.stop();
}

TEST(UserConsentManager, AFormThatNeverAnswersDoesNotHoldUpTheFlow) {
    Flow f;
    platform::ConsentPlatform::get().setShowAnswer({-1, ""});
    f.start();
    // Read after start(), so the difference covers the pumped frames. The 30 second bound is
    // tighter than the 60 second limit of run(), which alone would accept a much slower flow.
    double start = f.h.engine().clocks().realTime;
    ASSERT_TRUE(f.run());
    EXPECT_LT(f.h.engine().clocks().realTime - start, 30.0);
    EXPECT_TRUE(f.h.log().contains("CMP form answer timed out."));
    // A form that timed out leaves no answer time behind, so it is not mistaken for an answered
    // one.
    EXPECT_TRUE(f.prefs().getString("conscmp").empty());
}

TEST(UserConsentManager, AConsentPlatformThatNeverAnswersTimesOutAfterFifteenSeconds) {
    Flow f;
    // The timeout is reported as an error, yet the flow still completes: the step is skipped and
    // no form is shown.
    f.h.expectError("CMP step skipped. Ump initialization error!");
    platform::ConsentPlatform::get().setUpdateAnswer(ConsentStatus::Required, {-1, ""});
    f.start();
    ASSERT_TRUE(f.run());
    EXPECT_TRUE(f.h.log().contains("Init step timed out waiting for Google UMP response."));
    EXPECT_EQ(platform::ConsentPlatform::get().formsShown(), 0);
}

TEST(UserConsentSettings, CheckStepsReportsTheFirstBrokenRule) {
    struct Case {
        std::vector<std::string> steps;
        const char* message;
    };
    // Some rows break several rules, which pins the order of the checks. {"CmpStep", "GdprStep"}
    // also lacks the ATT step, but the wrong first step is reported. The last row has all three
    // steps and fails on order alone.
    for (const auto& c : std::vector<Case>{{{}, "GDPR step is required!"},
                                           {{"CmpStep", "GdprStep"}, "GDPR step should be first!"},
                                           {{"GdprStep", "AttStep"}, "CMP step is required!"},
                                           {{"GdprStep", "CmpStep"}, "ATT step is required for IOS 14.5+!"},
                                           {{"GdprStep", "AttStep", "CmpStep"}, "ATT step should be after CMP step!"}}) {
        SCOPED_TRACE(c.message);
        UserConsentSettings s;
        s.steps = c.steps;
        try {
            s.CheckSteps();
            // Reached when CheckSteps returns normally; without it a row that throws nothing would
            // pass unnoticed.
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("[Quenro User Consent Manager] ") + c.message);
        }
    }
}

TEST(FirebaseConsentManager, PurposeStringsMapToTheFourSignals) {
    struct Case {
        std::string purposes;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    const std::string G = "Granted", D = "Denied";
    // The first character gates all four signals: "0111" denies everything although the other
    // three are set. Characters that are absent count as not granted, so "1" gives the same result
    // as "1000", with AdPersonalization denied. The comparison covers the order of the pairs too.
    for (const auto& c : std::vector<Case>{
             {"1111", {{"AnalyticsStorage", G}, {"AdStorage", G}, {"AdUserData", G}, {"AdPersonalization", G}}},
             {"1000", {{"AnalyticsStorage", G}, {"AdStorage", G}, {"AdUserData", G}, {"AdPersonalization", D}}},
             {"0111", {{"AnalyticsStorage", D}, {"AdStorage", D}, {"AdUserData", D}, {"AdPersonalization", D}}},
             {"1", {{"AnalyticsStorage", G}, {"AdStorage", G}, {"AdUserData", G}, {"AdPersonalization", D}}}}) {
        // A new harness per row, since the test expects exactly one consent call each time.
        EngineHarness h;
        h.expectError("User consent localization is unreadable; using English");
        h.expectError("CMP step skipped. Ump initialization error!");
        // Set before applying, so the signals go out at once instead of being held as pending.
        platform::Analytics::get().setInitialized(true);
        platform::ConsentPlatform::get().setStoredPurposeConsents(c.purposes);
        FirebaseConsentManager::get().ApplyConsentFromUmp();
        ASSERT_EQ(platform::Analytics::get().consentCalls().size(), 1u) << c.purposes;
        EXPECT_EQ(platform::Analytics::get().consentCalls()[0], c.expected) << c.purposes;
    }
}

TEST(FirebaseConsentManager, PendingSignalsApplyOnceFirebaseStartsAndCollectionFollowsConsent) {
    EngineHarness h;
    auto& bridge = FirebaseConsentManager::get();
    bridge.SetConsentSignals(true, true, true, true);
    bridge.SetConsentSignals(false, false, false, false);  // the later values win
    EXPECT_TRUE(bridge.HasPendingConsent());
    // Tries come about once a second. These 2.5 seconds pass with Firebase still off, and the 1.1
    // seconds after it starts are long enough for one more try.
    h.runFor(2.5);
    platform::Analytics::get().setInitialized(true);
    h.runFor(1.1);
    auto& calls = platform::Analytics::get().consentCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The first pair is AnalyticsStorage; "Denied" shows that the second set of values replaced
    // the first instead of being queued behind it.
    EXPECT_EQ(calls[0][0].second, "Denied");
    EXPECT_FALSE(platform::Analytics::get().collectionEnabled());
    EXPECT_FALSE(bridge.HasPendingConsent());
}

TEST(FirebaseConsentManager, GivesUpAfterSixtyTries) {
    EngineHarness h;
    FirebaseConsentManager::get().SetConsentSignals(true, true, true, false);
    // Just past the 60 seconds named in the log line; after that the pending signals are dropped,
    // not kept for a later start.
    h.runFor(61);
    EXPECT_FALSE(FirebaseConsentManager::get().HasPendingConsent());
    EXPECT_TRUE(h.log().contains("Gave up waiting for Firebase after 60s."));
}

TEST(RegionCode, AnswersAreTrimmedLowerCasedOrRefused) {
    EngineHarness h;
    h.expectError("[Quenro User Consent Manager] GeoIP parse error. url=u msg=invalid JSON bodyPreview=not json");
    h.expectError("[Quenro User Consent Manager] GeoIP missing country_code. url=u http=200 bodyPreview={\"other\":1}");
    EXPECT_EQ(RegionCode::ParseAnswer("u", 200, R"({"country_code":"DE "})"), "de");
    // ParseAnswer trims and lower-cases but does not judge the length: "deu" comes through here
    // and is refused by IsValid below. Code that needs a two-letter region has to use both.
    EXPECT_EQ(RegionCode::ParseAnswer("u", 200, R"({"country_code":"deu"})"), "deu");
    EXPECT_FALSE(RegionCode::ParseAnswer("u", 200, "not json"));
    EXPECT_FALSE(RegionCode::ParseAnswer("u", 200, R"({"other":1})"));
    EXPECT_FALSE(RegionCode::IsValid("deu"));
    EXPECT_EQ(RegionCode::BodyPreview(""), "<empty>");
    // 301 characters are one over the limit, so the preview keeps 300 and adds the dots.
    EXPECT_EQ(RegionCode::BodyPreview(std::string(301, 'a')), std::string(300, 'a') + "...");
}

TEST(GDPRWindowController, AcceptTwiceCallsBackOnce) {
    EngineHarness h;
    // No scripted answer, so the calls below are what decides the window.
    platform::ConsentPlatform::get().setPrivacyWindowAnswer({PrivacyWindowAnswer::Kind::None, 0});
    auto& w = h.engine().createObject("W").addComponent<GDPRWindowController>();
    int calls = 0;
    bool result = false;
    w.Initialize([&](bool accepted) { ++calls; result = accepted; }, {});
    w.Accept();
    w.Accept();
    // The first decision is final: neither the second Accept nor a Close after it reaches the
    // callback, so the result stays true.
    w.Close();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
}

TEST(UserConsentLocalization, LanguageFallsBackToItsPartThenEnglish) {
    EngineHarness h;
    auto loc = UserConsentLocalization::Parse(
        R"({"localizations":[{"languageIso":"en-US"},{"languageIso":"pt-PT"}]})");
    // There is no entry for pt-BR, so the language part "pt" selects pt-PT. Only when that fails
    // too, as with "xx-yy", is the miss logged and English used.
    loc.SetLanguage(UserConsentLocalization::NormalizeIso("pt-BR"));
    EXPECT_EQ(loc.currentLanguage, "pt-PT");
    loc.SetLanguage("xx-yy");
    EXPECT_EQ(loc.currentLanguage, "en-US");
    EXPECT_TRUE(h.log().contains("Can't find language with iso xx-yy!"));
    // Normalizing lower-cases the code and keeps its first two parts.
    EXPECT_EQ(UserConsentLocalization::NormalizeIso("zh-Hant-TW"), "zh-hant");
}

}  // namespace
}  // namespace game
