#include <gtest/gtest.h>

#include <fstream>

#include "BackendFixture.h"

using namespace backend;
using testing_support::MockBackend;

TEST(TavriInitializationTest, NoSettingsOrNoAppIdCreatesNoClientAndADecoyStandsIn) {
    testing_support::EngineHarness h;
    EXPECT_EQ(TavriInitialization::CreateClient(std::nullopt), nullptr);
    EXPECT_TRUE(h.log().contains("Tavri Setting is not created"));
    EXPECT_EQ(TavriInitialization::CreateClient(TavriSettings::LoadFromText(R"({"appId":""})")), nullptr);
    EXPECT_TRUE(h.log().contains("Tavri AppId is null or empty"));
    EXPECT_FALSE(TavriInitialization::Initialized());
    TavriInitialization::GetTavriConfig();  // nothing to start

    auto& decoy = TavriCore::Instance();
    EXPECT_TRUE(decoy.isDecoy());
    EXPECT_TRUE(h.log().contains("Tavri is NOT set up!!! Please drag TavriObject to the scene and fill in appId"));
    EXPECT_EQ(&TavriCore::Instance(), &decoy);
    decoy.Init();  // cannot log in without an application id
    h.runFor(1);
    EXPECT_FALSE(decoy.IsLoggedIn());
}

TEST(TavriInitializationTest, ARealClientReplacesTheDecoyAndASecondDestroysItself) {
    testing_support::EngineHarness h;
    h.expectError("Tavri is NOT set up!!! Please drag TavriObject to the scene and fill in appId");
    engine::Weak<TavriCore> decoy(&TavriCore::Instance());
    auto* client = TavriInitialization::CreateClient(TavriSettings::LoadFromText(R"({"appId":"a1"})"));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(&TavriCore::Instance(), client);
    EXPECT_EQ(TavriClient::GetInstance(), client);
    EXPECT_EQ(client->GetRequestContentType(), RequestContentType::MessagePack);
    h.step();
    EXPECT_FALSE(decoy);

    auto& second = engine::Engine::current().createObject("Other").addComponent<TavriCore>();
    engine::Weak<TavriCore> weakSecond(&second);
    h.step();
    EXPECT_FALSE(weakSecond);
    EXPECT_EQ(&TavriCore::Instance(), client);
    EXPECT_EQ(engine::Engine::current().find("TavriObject"), &client->gameObject());
}

TEST(TavriInitializationTest, SettingsFileOptionReplacesTheAsset) {
    testing_support::EngineHarness h;
    testing_support::TempDir dir;
    auto path = (dir / "backend.json").string();
    std::ofstream(path) << R"({"appId":"from-option","logRuntime":true,"requestTimeOut":7,"backgroundInterval":1234})";
    auto* client = TavriInitialization::LoadSettings(path);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->GetAppId(), "from-option");
    EXPECT_TRUE(client->AllowLogRuntime());
    EXPECT_EQ(client->GetRequestTimeOut(), 7);
    EXPECT_EQ(client->GetBackgroundInterval(), 1234);
    EXPECT_EQ(TavriInitialization::Settings()->appId, "from-option");
}

TEST(TavriInitializationTest, AfterTheFirstSceneItFetchesTheConfigurationAndLogsIn) {
    testing_support::EngineHarness h;
    h.expectError("HTTP/1.1 503");
    MockBackend mock;
    mock.answer("GET", MockBackend::kConfigPath, MockBackend::json(503, ""));
    mock.answer("POST", MockBackend::kLoginPath, MockBackend::login({}));
    engine::Prefs::get().setString("CountryCode", "VN");
    auto* client = TavriInitialization::CreateClient(TavriSettings::LoadFromText(mock.settingsJson()));
    ASSERT_NE(client, nullptr);
    TavriInitialization::OnRuntimeInitialized();
    ASSERT_TRUE(h.waitFor([&] { return client->IsLoggedIn(); }));
    EXPECT_EQ(mock.count(MockBackend::kConfigPath), 1u);
    EXPECT_EQ(mock.count(MockBackend::kLoginPath), 1u);
}

TEST(TavriInitializationTest, AutoInitOffLeavesItToTheGame) {
    testing_support::EngineHarness h;
    MockBackend mock;
    auto settings = TavriSettings::LoadFromText(mock.settingsJson());
    settings->autoInit = false;
    ASSERT_NE(TavriInitialization::CreateClient(settings), nullptr);
    TavriInitialization::OnRuntimeInitialized();
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(mock.count(), 0u);
}
