/*
 * Exercises user properties, the FCM token, storage writes and notification claims against a mock
 * server, mainly to pin down what is sent and when. Calls made without a login token or without
 * network are held back and go out through a sender once both are there again. Held property
 * updates are all sent in order, while held storage writes collapse to the latest one. The cases
 * share the client, mock and harness of the fixture, and the mock's request record has to be
 * cleared between phases for counts and bodies to be meaningful.
 */
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "backend/game/TavriNotificationData.h"
#include "backend/user/TavriStorage.h"
#include "backend/user/TavriUser.h"
#include "engine/device/Network.h"
#include "engine/storage/Prefs.h"

using namespace backend;
using namespace backend_test;
using testing_support::MockBackend;
using testing_support::ScriptedAnswer;

namespace {

constexpr const char* kSetPath = "/api/user/set";
constexpr const char* kStoragePath = "/api/storage/set/data";

// Adds the two ways of blocking a send, losing the network and losing the token, so that the tests
// can combine them and lift them separately.
class UserServices : public ServiceFixture {
protected:
    // Changes only the reachability the engine reports; the mock's scripted answers and recorded
    // requests stay as they are.
    void offline() { engine::Network::get().setReachability(engine::NetworkReachability::NotReachable); }
    void online() { engine::Network::get().setReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork); }
    // Logs out through a 600 answer of the server.
    void loseToken() {
        // The answer has to be scripted before the read, because that read is what brings back the
        // 600 and ends the login.
        mock.answer("GET", "/api/storage/get/data", MockBackend::json(600, R"({"Message":"down"})"));
        TavriStorage::GetDataAll({});
        ASSERT_TRUE(waitFor([&] { return !client->IsLoggedIn(); }));
        // Drops the storage read and everything before it, so later counts start from zero.
        mock.server().clearRequests();
    }
    // Runs Init again on the same client and waits, since the login completes only after a server
    // round trip.
    void loginAgain() {
        client->Init();
        ASSERT_TRUE(waitFor([&] { return client->IsLoggedIn(); }));
    }
    // Keeps the order in which the mock lists the requests, which the queue tests rely on to check
    // sending order.
    std::vector<std::string> bodies(const std::string& path) {
        std::vector<std::string> out;
        for (auto& r : mock.requests(path)) out.push_back(r.body);
        return out;
    }
};

}  // namespace

TEST_F(UserServices, RefusedPairsAreLoggedAndDroppedAndTheRestIsSent) {
    struct Case { const char* name; AnyMap properties; std::string body; std::string logLine; };
    // The bar is refused only in the values of name and avatar; "a|b" under scene passes. When the
    // only pair is refused, a request with the body {} is still sent.
    std::vector<Case> cases = {
        {"bar in name", {{"name", std::string("A|B")}, {"lang", std::string("en")}}, R"({"lang":"en"})", "Invalid character in A|B"},
        {"bar in avatar", {{"avatar", std::string("x|y.png")}, {"email", std::string("a@b")}}, R"({"email":"a@b"})", "Invalid character in x|y.png"},
        {"bar elsewhere is kept", {{"scene", std::string("a|b")}}, R"({"scene":"a|b"})", ""},
        {"empty name", {{"", int64_t{1}}, {"lang", std::string("vi")}}, R"({"lang":"vi"})", "Property name is null or empty!!"},
        {"nothing left", {{"name", std::string("|")}}, "{}", "Invalid character in |"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, first() could return the request of an earlier case.
        mock.server().clearRequests();
        h.log().clear();
        TavriUser::SetUserProperties(c.properties);
        auto r = first(kSetPath);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->body, c.body);
        if (!c.logLine.empty()) {
            EXPECT_TRUE(h.log().contains(c.logLine));
        }
    }
}

TEST_F(UserServices, FcmTokenRefusalsAndOfflineQueue) {
    Failure f;
    // The callback also marks the failure as called, so a case can tell "no answer yet" from an
    // answer.
    auto record = [&](int64_t code, const std::string& text) { f = {code, text, true}; };
    TavriUser::SetFcmToken("", {}, record);
    // The refusal is reported with code 200, so only the text tells what went wrong, and the
    // stored token stays empty.
    EXPECT_EQ(f.code, 200);
    EXPECT_EQ(f.text, "FcmToken is null or empty");
    EXPECT_EQ(TavriUser::GetFcmToken(), "");

    offline();
    // Resets the record, because the refusal above also left code 200 and would hide a callback
    // that never came.
    f = {};
    TavriUser::SetFcmToken("tok-9", {}, record);
    // The failure callback runs although the call is not lost: the token is stored at once and one
    // request waits in the queue.
    EXPECT_EQ(f.text, "Tavri is unauthorized");
    EXPECT_EQ(f.code, 200);
    EXPECT_EQ(TavriUser::GetFcmToken(), "tok-9");
    EXPECT_EQ(client->services().UserRequestCount(), 1u);
    h.runFor(1);
    EXPECT_EQ(mock.count("/api/user/set/fcmtoken"), 0u);
    online();
    auto r = first("/api/user/set/fcmtoken");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, R"({"fcmToken":"tok-9"})");
}

// The three updates are queued in different states: the first with network but no token, the other
// two with neither. Restoring the network alone must send nothing.
TEST_F(UserServices, OfflinePropertiesGoOutOnceInOrderWhenTokenAndNetworkReturn) {
    loseToken();
    TavriUser::SetUserProperties(AnyMap{{"lang", std::string("en")}});
    offline();
    TavriUser::SetUserProperties(AnyMap{{"scene", int64_t{2}}});
    // The list overload with the fcmToken preset also updates the locally stored token, before
    // anything reaches the server.
    TavriUser::SetUserProperties(std::vector<Property>{{PropertyPreset::fcmToken, std::string("t7")}});
    EXPECT_EQ(TavriUser::GetFcmToken(), "t7");
    EXPECT_TRUE(client->services().userSender.running());
    h.runFor(2);
    EXPECT_EQ(mock.count(kSetPath), 0u);
    online();
    h.runFor(2);
    EXPECT_EQ(mock.count(kSetPath), 0u);  // still no token
    loginAgain();
    ASSERT_TRUE(waitFor([&] { return mock.count(kSetPath) >= 3; }));
    // Waiting for three requests would not notice a fourth, so time is given for a duplicate to
    // show up before the bodies are compared.
    settle();
    EXPECT_EQ(bodies(kSetPath), (std::vector<std::string>{R"({"lang":"en"})", R"({"scene":2})", R"({"fcmToken":"t7"})"}));
    // The sender stops by itself once its queue is drained, which is why the next burst has to
    // start it again.
    EXPECT_FALSE(client->services().userSender.running());

    // A second burst starts a new sender.
    mock.server().clearRequests();
    offline();
    TavriUser::SetUserProperties(AnyMap{{"lang", std::string("vi")}});
    EXPECT_TRUE(client->services().userSender.running());
    online();
    ASSERT_TRUE(first(kSetPath));
    EXPECT_EQ(bodies(kSetPath), std::vector<std::string>{R"({"lang":"vi"})"});
}

TEST_F(UserServices, OnlyTheLatestOfflineStorageWriteIsSent) {
    offline();
    TavriStorage::SetData(R"({"a":1})");
    TavriStorage::SetData(R"({"a":2})");
    h.runFor(1);
    online();
    ASSERT_TRUE(first(kStoragePath));
    // Lets a stale first write arrive, if one were sent, so that the comparison would catch it.
    settle();
    EXPECT_EQ(bodies(kStoragePath), std::vector<std::string>{R"({"a":2})"});
    EXPECT_FALSE(client->services().storageSender.running());

    // This also clears the recorded requests, so the second comparison sees only the writes of key
    // b.
    loseToken();
    TavriStorage::SetData(R"({"b":1})");
    TavriStorage::SetData(R"({"b":2})");
    TavriStorage::SetData(R"({"b":3})");
    h.runFor(1);
    loginAgain();
    ASSERT_TRUE(first(kStoragePath));
    settle();
    EXPECT_EQ(bodies(kStoragePath), std::vector<std::string>{R"({"b":3})"});
}

TEST_F(UserServices, PropertiesReadAnswers) {
    // The message in the 403 body is also logged as an error, so the harness has to be told to
    // expect it.
    h.expectError("no");
    struct Case { const char* name; ScriptedAnswer answer; bool success; int64_t code; std::string text; };
    // Code 200 alone is not success: an empty body and a bare array both end in the failure
    // callback with that code.
    std::vector<Case> cases = {
        {"read", MockBackend::json(200, R"({"data":{"lang":"en","level":4,"vip":true,"box":{"a":1}},"iapRevenue":1.5,"iapCount":2})"), true, 0, ""},
        {"empty", MockBackend::json(200, ""), false, 200, "Not Found Data"},
        {"array", MockBackend::json(200, "[]"), false, 200, "UserProperties: not a JSON object"},
        {"forbidden", MockBackend::json(403, R"({"Message":"no"})"), false, 403, "no"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        mock.answer("GET", "/api/user/properties", c.answer);
        std::optional<UserProperties> got;
        Failure f;
        TavriUser::GetProperties([&](const UserProperties& p) { got = p; }, [&](int64_t code, const std::string& text) { f = {code, text, true}; });
        ASSERT_TRUE(waitFor([&] { return got || f.called; }));
        EXPECT_EQ(got.has_value(), c.success);
        // On success the failure record stays untouched, hence the expected code 0 in the first
        // case.
        EXPECT_EQ(f.code, c.code);
        if (!c.text.empty()) {
            EXPECT_EQ(f.text, c.text);
        }
        if (got) {
            EXPECT_DOUBLE_EQ(got->iapRevenue, 1.5);
            EXPECT_EQ(got->iapCount, 2);
            EXPECT_EQ(std::get<std::string>(got->data.at("lang")), "en");
            EXPECT_EQ(std::get<int64_t>(got->data.at("level")), 4);
            // A nested object is kept as JSON text, so box is written as an escaped string. Keys
            // come out sorted, with box ahead of lang although it was last in the answer.
            EXPECT_EQ(got->DataJson(), R"({"box":"{\"a\":1}","lang":"en","level":4,"vip":true})");
        }
    }
}

// An empty body is a successful claim without an item, whereas a body of the wrong shape or plain
// text is an error that still carries code 200.
TEST_F(UserServices, NotificationClaimAnswers) {
    struct Case { const char* name; ScriptedAnswer answer; const char* outcome; };
    std::vector<Case> cases = {{"record", MockBackend::json(200, "{}"), "item"},
                               {"empty", MockBackend::json(200, ""), "none"},
                               {"array", MockBackend::json(200, "[1]"), "error"},
                               {"text", MockBackend::text(200, "ok"), "error"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        mock.answer("GET", "/api/user/notification/claim/n1", c.answer);
        std::string outcome;
        Failure f;
        TavriNotificationData::ClaimNotificationData(
            "n1", [&](std::optional<NotificationDataItem> item) { outcome = item ? "item" : "none"; },
            [&](int64_t code, const std::string& text) { outcome = "error"; f = {code, text, true}; });
        // Each callback sets a non-empty word, so an empty outcome means that no answer has
        // arrived.
        ASSERT_TRUE(waitFor([&] { return !outcome.empty(); }));
        EXPECT_EQ(outcome, c.outcome);
        if (f.called) {
            EXPECT_EQ(f.code, 200);
            EXPECT_FALSE(f.text.empty());
        }
    }
    // Items are counted by array entries; two empty objects still yield two records.
    mock.answer("POST", "/api/user/notification/claims", MockBackend::json(200, "[{},{}]"));
    size_t claimed = 0;
    TavriNotificationData::ClaimNotificationDatas({"a", "b"}, [&](const std::vector<NotificationDataItem>& items) { claimed = items.size(); });
    ASSERT_TRUE(waitFor([&] { return claimed == 2; }));
}

TEST_F(UserServices, ClientHooksReportChannelCampaignAndAttributionId) {
    client->SetUATracking("store 1", "camp/2");
    auto r = first("/api/user/update/ua-tracking");
    ASSERT_TRUE(r);
    // Values are percent-encoded, so "store 1" becomes store%201 and the slash in "camp/2" becomes
    // %2F. An unset userClassify is still sent as an empty parameter.
    EXPECT_EQ(r->target, "/api/user/update/ua-tracking?installChannel=store%201&campaign=camp%2F2&userClassify=");
    client->SetInstallChannel("store 2");
    ASSERT_TRUE(first("/api/user/update/install-channel"));
    client->SetFunctionGetAdjustId([] { return std::string("adj-1"); });
    // Registering the function is not followed by a check at once; 31 seconds are run first, then
    // the id is expected as an ordinary property update.
    h.runFor(31);
    auto p = first(kSetPath);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->body, R"({"tavriid":"adj-1"})");
}
