/*
 * Drives device services that record what they were asked to do, then checks the records: haptic
 * events, shares, opened links, captured images and a network state that tests can set. Each test
 * builds its own EngineHarness before it takes a service through get(), so it starts from empty
 * records. Share answers need h.step() to arrive, while the other checks read their result
 * straight after the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/device/Haptics.h"
#include "engine/device/Links.h"
#include "engine/device/Network.h"
#include "engine/storage/Paths.h"
#include "engine/device/ScreenCapture.h"
#include "engine/device/Share.h"
#include "support/EngineHarness.h"

namespace {
namespace fs = std::filesystem;
using testing_support::EngineHarness;

TEST(RecordedServices, HapticsRecordsEachKind) {
    EngineHarness h;
    auto& haptics = engine::Haptics::get();
    haptics.warning();
    haptics.vibrate();
    haptics.vibratePattern({0, 100});
    haptics.warning();
    ASSERT_EQ(haptics.events().size(), 4u);
    EXPECT_EQ(haptics.count(engine::Haptics::Kind::Warning), 2u);
    // The pattern is the third event, after one warning and one plain vibration, and keeps its
    // numbers unchanged.
    EXPECT_EQ(haptics.events()[2].pattern, (std::vector<long>{0, 100}));
    haptics.clear();
    EXPECT_TRUE(haptics.events().empty());
}

TEST(RecordedServices, ShareRecordsAndAnswersOnALaterFrame) {
    EngineHarness h;
    auto& share = engine::Share::get();
    std::vector<engine::ShareResult> results;
    // The callback holds results by reference, so the vector has to outlive the frame in which the
    // answer comes.
    share.share({"subject", "text", "market://details?id=x", "/tmp/img.png"}, [&](auto r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());  // never inside the call
    h.step();
    // Set between the two shares, so the first answer is the default Shared and the second
    // NotShared.
    share.setResult(engine::ShareResult::NotShared);
    share.share({"s2", "t2", "", ""}, [&](auto r) { results.push_back(r); });
    h.step();
    EXPECT_EQ(results, (std::vector<engine::ShareResult>{engine::ShareResult::Shared, engine::ShareResult::NotShared}));
    ASSERT_EQ(share.shared().size(), 2u);
    EXPECT_EQ(share.shared()[0].imagePath, "/tmp/img.png");
    EXPECT_STREQ(engine::shareResultName(engine::ShareResult::NotShared), "NotShared");
}

TEST(RecordedServices, LinksRecordsOpenedUrls) {
    EngineHarness h;
    auto& links = engine::Links::get();
    EXPECT_EQ(links.last(), "");
    links.open("market://details?id=com.example.hotel");
    links.open("mailto:support@example.com");
    EXPECT_EQ(links.opened().size(), 2u);
    EXPECT_EQ(links.last(), "mailto:support@example.com");
}

TEST(RecordedServices, ScreenCaptureWritesAPngIntoTheDataFolder) {
    EngineHarness h;
    auto& capture = engine::ScreenCapture::get();
    std::string path = capture.capture("sharedImg.png");
    EXPECT_EQ(path, (h.dataDir() / "sharedImg.png").string());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 8u);
    // The eight bytes that open a PNG file, so the content is checked and not just the name.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(capture.captures(), std::vector<std::string>{path});

    std::string cacheFile = engine::Paths::get().cacheDir() + "/shot.png";
    // captureTo takes a full path, where capture takes a bare name and places it in the data
    // folder.
    EXPECT_TRUE(capture.captureTo(cacheFile));
    EXPECT_TRUE(fs::exists(cacheFile));
}

TEST(RecordedServices, ScreenCaptureRefusesNamesThatAreNotPlain) {
    EngineHarness h;
    auto& capture = engine::ScreenCapture::get();
    for (const char* name : {"../x.png", "a/b.png", "", ".."}) EXPECT_EQ(capture.capture(name), "") << name;
    EXPECT_TRUE(capture.captures().empty());
    // One refusal for each of the four names; a refused name returns an empty path and leaves no
    // entry in captures().
    EXPECT_EQ(h.log().count("ScreenCapture: refused"), 4u);
    // The parent folder is not made on demand: the call returns false and logs the failure.
    EXPECT_FALSE(capture.captureTo((h.dataDir() / "missing-folder/x.png").string()));
    EXPECT_TRUE(h.log().contains("ScreenCapture: cannot create"));
}

TEST(RecordedServices, NetworkReachabilityIsSettable) {
    EngineHarness h;
    auto& net = engine::Network::get();
    EXPECT_TRUE(net.reachable());
    net.setReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(engine::Network::get().reachable());
}

}  // namespace
