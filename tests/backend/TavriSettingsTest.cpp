/*
 * Checks that JSON text turns into a settings object, that service addresses follow the chosen
 * environment, and that small time and text conversions give exact results. The settings cases
 * feed short JSON strings or files to the loaders and compare the fields with literal values or
 * with DefaultDomains(). The address cases drive one DomainHelper through several SetDomain calls,
 * so their expectations depend on the order of those calls. An EngineHarness is created first in
 * the cases that read the log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "backend/net/DomainHelper.h"
#include "backend/config/TavriSettings.h"
#include "backend/Utils.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

using namespace backend;

// Only appId is given, so every other value checked here must come from the defaults, including
// the interval pair 5000 and 10000.
TEST(TavriSettingsTest, MissingKeysKeepTheDefaults) {
    auto s = TavriSettings::LoadFromText(R"({"appId":"a"})");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->autoInit);
    EXPECT_EQ(s->appId, "a");
    EXPECT_FALSE(s->logRuntime);
    EXPECT_EQ(s->requestTimeOut, 2);
    EXPECT_EQ(s->backgroundInterval, 5000);
    EXPECT_EQ(s->backgroundIntervalMax, 10000);
    EXPECT_EQ(s->domains.sso, TavriSettings::DefaultDomains().sso);
    EXPECT_FALSE(s->configDomain.empty());
}

// An empty string counts as not given: storage is present as "" and still ends up with the default
// address.
TEST(TavriSettingsTest, DomainsOverrideOnlyTheGivenRoles) {
    auto s = TavriSettings::LoadFromText(R"({"domains":{"sso":"http://127.0.0.1:9","storage":""},"configDomain":"http://c"})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->domains.sso, "http://127.0.0.1:9");
    EXPECT_EQ(s->domains.storage, TavriSettings::DefaultDomains().storage);
    EXPECT_EQ(s->configDomain, "http://c");
}

// Entries are keyed by adName, so two "reward" entries leave a map of size 1 holding "second". A
// failed lookup returns an empty result and logs the name that was asked for.
TEST(TavriSettingsTest, UnitMapsKeepTheLaterEntryAndLookInTheAndroidMap) {
    testing_support::EngineHarness h;
    auto s = TavriSettings::LoadFromText(R"({
        "androidMAXUnitIds":[{"adName":"reward","adUnitId":"first","adFormat":5},{"adName":"reward","adUnitId":"second","adFormat":5}],
        "iosMAXUnitIds":[{"adName":"inter","adUnitId":"ios","adFormat":2}],
        "androidAdmobUnitIds":[{"adName":"aoa","adUnitId":"ca-1","adFormat":1}]})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->dictAndroidMaxUnitIds.size(), 1u);
    EXPECT_EQ(s->GetMAXAdUnit("reward")->adUnitId, "second");
    EXPECT_EQ(s->GetMAXAdUnit("reward")->adFormat, 5);
    EXPECT_EQ(s->GetAdmobAdUnit("aoa")->adUnitId, "ca-1");
    EXPECT_FALSE(s->GetMAXAdUnit("inter"));  // only in the iOS list
    EXPECT_TRUE(h.log().contains("Not found MaxAdUnit with name: 'inter'"));
    EXPECT_FALSE(s->GetAdmobAdUnit("banner"));
    EXPECT_TRUE(h.log().contains("Not found AdmobAdUnit with name: 'banner'"));
}

TEST(TavriSettingsTest, BadSourcesGiveNothingWithAClearError) {
    testing_support::EngineHarness h;
    // Both messages name the source "text", which is used when the caller passes no name; the
    // first load passes "broken" and is looked up in the log instead.
    h.expectError("Tavri settings cannot be read from text: requestTimeOut is not a number");
    h.expectError("Tavri settings cannot be read from text: not a JSON object");
    EXPECT_FALSE(TavriSettings::LoadFromText("{", "broken"));
    EXPECT_TRUE(h.log().contains("Tavri settings cannot be read from broken"));
    EXPECT_FALSE(TavriSettings::LoadFromText(R"({"requestTimeOut":"soon"})"));
    EXPECT_FALSE(TavriSettings::LoadFromText("[]"));
    EXPECT_FALSE(TavriSettings::LoadFromFile("/nonexistent/settings.json"));
    EXPECT_TRUE(h.log().contains("Tavri settings file cannot be read: /nonexistent/settings.json"));
}

TEST(TavriSettingsTest, LoadsFromAFileAndFromTheAssets) {
    testing_support::EngineHarness h;
    testing_support::TempDir dir;
    auto path = (dir / "s.json").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadFromFile opens it.
    std::ofstream(path) << R"({"appId":"from-file","requestTimeOut":1})";
    auto f = TavriSettings::LoadFromFile(path);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->appId, "from-file");
    EXPECT_EQ(f->requestTimeOut, 1);
    auto shipped = TavriSettings::LoadSettings();
    ASSERT_TRUE(shipped);
    EXPECT_FALSE(shipped->appId.empty());
    EXPECT_EQ(shipped->requestTimeOut, 2);
}

TEST(DomainHelperTest, EnvironmentSwitchesTheActiveSet) {
    DomainConfig built = TavriSettings::DefaultDomains();
    DomainHelper d(built, "https://cfg");
    EXPECT_EQ(d.domainSSO(), built.sso);
    EXPECT_EQ(d.GetLoginUrl(true), built.sso + "/api/auth/sdk/login");
    EXPECT_EQ(d.GetLoginUrl(false), built.sso + "/api/auth/login");
    EXPECT_EQ(d.GetLogEventUrl(true), built.tavriAnalytic + "/api/analytic/log/event/batch");
    EXPECT_EQ(d.GetLogEventUrl(false), built.tavriAnalytic + "/api/analytic/log/eventbatch");
    EXPECT_EQ(d.GetConfigUrl(), "https://cfg/api/config");

    d.SetDomain(Environment::Development);
    // Taking addresses works only because the accessors return references. All seven roles
    // collapse to the single development address.
    for (const auto* v : {&d.domainSSO(), &d.domainTavri(), &d.domainGame(), &d.domainAds(), &d.domainAnalytic(),
                          &d.domainSessionTime(), &d.domainStorage()})
        EXPECT_EQ(*v, built.tavriDev);
    EXPECT_EQ(d.GetConfigUrl(), "https://cfg/api/config");
    d.SetDomain(Environment::Production);
    EXPECT_EQ(d.domainStorage(), built.storage);
    EXPECT_EQ(d.domainTavri(), built.tavriProd);
    // A value outside the enumerators used above must not disturb the result: production addresses
    // are still returned.
    d.SetDomain(static_cast<Environment>(7));
    EXPECT_EQ(d.domainTavri(), built.tavriProd);
}

TEST(DomainHelperTest, ConfigurationDomainsReplaceOnlyNonEmptyRolesAndWaitForTheSwitch) {
    DomainConfig built = TavriSettings::DefaultDomains();
    DomainHelper d(built, "https://cfg");
    DomainConfig given;
    given.game = "https://game2";
    d.SetDomain(given);
    EXPECT_EQ(d.domainGame(), built.game);  // active set unchanged until the next switch
    d.SetDomain(Environment::Production);
    EXPECT_EQ(d.domainGame(), "https://game2");
    EXPECT_EQ(d.domainSSO(), built.sso);  // empty role keeps the built-in value
    // A configuration with no roles set must not blank any address at the next switch.
    d.SetDomain(DomainConfig{});
    d.SetDomain(Environment::Production);
    EXPECT_EQ(d.domainStorage(), built.storage);
}

// Division truncates toward zero: 19800 seconds give "5", -12600 give "-3" rather than "-4", and
// -1800 give "0" without a sign.
TEST(UtilsTest, UtcOffsetHoursDropTheMinutes) {
    struct Case { int seconds; const char* text; };
    for (auto c : {Case{7 * 3600, "7"}, Case{-5 * 3600, "-5"}, Case{0, "0"}, Case{5 * 3600 + 1800, "5"},
                   Case{-(3 * 3600 + 1800), "-3"}, Case{-1800, "0"}})
        EXPECT_EQ(Utils::UtcOffsetHours(std::chrono::seconds(c.seconds)), c.text) << c.seconds;
}

TEST(UtilsTest, TicksAndPercentEncoding) {
    // Ticks are 100 ns steps, so one second is 10,000,000 of them: 1893456000 seconds add
    // 18934560000000000 to the epoch value 621355968000000000, giving 640290528000000000.
    EXPECT_EQ(Utils::ToTicks(engine::SystemTime{}), 621355968000000000LL);
    auto t = engine::SystemTime{} + std::chrono::seconds(1893456000);  // 2030-01-01
    EXPECT_EQ(Utils::ToTicks(t), 640290528000000000LL);
    EXPECT_EQ(Utils::FromTicks(640290528000000000LL), t);
    // Encoding works on UTF-8 bytes, so é becomes two escapes, and a space becomes %20, not a plus
    // sign.
    EXPECT_EQ(Utils::UrlEncode("a b&c=d/é~_.-"), "a%20b%26c%3Dd%2F%C3%A9~_.-");
    EXPECT_EQ(Utils::Trim("  x y \n"), "x y");
    EXPECT_EQ(Utils::Trim("   "), "");
}
