/*
 * Adds the backend-sample command, which logs in to the configured backend and runs the client's
 * sample calls group by group, printing the transfers. BackendSample::run holds the order:
 * settings, hooks, login, then events, scores, leaderboard and in-house ads, with finish last.
 * Answers come through callbacks, so a step starts its calls, lets the callbacks set local flags
 * or counters, and has pump step engine frames until they are set or the game time runs out. A
 * time-out after login does not fail the run; the next step simply begins.
 */
#include <CLI/CLI.hpp>
#include <chrono>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "ads/inhouse/AdInhouseController.h"
#include "ads/inhouse/TavriAdManager.h"
#include "ads/inhouse/TavriVideoAds.h"
#include "backend/timers/DurationWatcher.h"
#include "backend/analytics/TavriAnalytics.h"
#include "backend/config/TavriApp.h"
#include "backend/TavriCore.h"
#include "backend/game/TavriEventProgress.h"
#include "backend/TavriInitialization.h"
#include "backend/game/TavriLeaderboard.h"
#include "backend/game/TavriNotificationData.h"
#include "backend/user/TavriStorage.h"
#include "backend/user/TavriUser.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/device/Links.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

using namespace backend;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kProgressEventId = "65f0c0a1b2c3d4e5f6a7b8c9";
const std::vector<std::string> kNotificationIds = {"65f0c0a1b2c3d4e5f6a7b8d0", "65f0c0a1b2c3d4e5f6a7b8d1", "65f0c0a1b2c3d4e5f6a7b8d2"};

// Answers are shown as text when they are readable and carry no secret.
std::string shownAnswer(const RequestInfo& request, const engine::WebResponse& response) {
    // The tests go in order: no answer, a sensitive request under /api/auth/ (size alone), binary,
    // length. Such a body therefore never gets to the text tests.
    if (response.transportError()) return "(no answer: " + response.error + ")";
    if (request.sensitive() && request.GetApiUrl().find("/api/auth/") != std::string::npos)
        return "<" + std::to_string(response.body.size()) + " bytes, not shown>";
    // Read as unsigned char, bytes from 0x80 up, as in UTF-8 text, pass; as negative chars they
    // would count as binary. Tab to carriage return pass too, while one other control byte, such
    // as 0x1f, makes the whole body binary.
    for (unsigned char c : response.body)
        if (c < 0x09 || (c > 0x0d && c < 0x20)) return "<" + std::to_string(response.body.size()) + " bytes of binary>";
    constexpr size_t kMax = 400;
    return response.body.size() > kMax ? response.body.substr(0, kMax) + "..." : response.body;
}

// Drives the samples' flows against the configured backend, printing every transfer.
class BackendSample {
public:
    explicit BackendSample(engine::Engine& engine) : engine_(engine) {}

    // Settings that cannot be loaded end the run before any hook or frame. A failed login still
    // goes through finish, so the engine's quit is delivered and the transfer count printed.
    int run(const std::string& settingsFile) {
        TavriCore* client = TavriInitialization::LoadSettings(settingsFile.empty() ? std::nullopt : std::optional<std::string>(settingsFile));
        if (!client) {
            std::cerr << "hotel: error: the backend client could not be created from its settings\n";
            return AppContext::kFailure;
        }
        client_ = client;
        // The hooks go in before the first request, or the configuration and login transfers would
        // be neither printed nor counted.
        watch(*client);
        configureAndLogin();
        if (!pump([this] { return client_->IsLoggedIn(); }, 30)) {
            say("Login failed");
            finish();
            return AppContext::kFailure;
        }
        say("Tavri Logged");
        afterLogin();
        sendEvents();
        ranking();
        leaderboard();
        inhouseAds();
        finish();
        return 0;
    }

private:
    void say(const std::string& text) { std::cout << text << "\n" << std::flush; }

    void watch(TavriClient& client) {
        client.hooks().requestFinished = [this](const RequestInfo& request, const engine::WebResponse& response) {
            ++transfers_;
            say("-> " + request.method() + " " + request.GetApiUrl() + " (" + std::to_string(request.bodyRaw().size()) + " bytes)");
            say("<- " + std::to_string(response.status) + " " + shownAnswer(request, response));
        };
        client.OnApiError.add([this](const std::string& url, int64_t code, const std::string& text) {
            say("!! " + url + " " + std::to_string(code) + " " + text);
        });
        client.OnMaintain.add([this](const std::string& message) { say("Main tain: " + message); });
    }

    // Frames of game time; the network's answers arrive on other threads in the meantime.
    bool pump(const std::function<bool()>& done, double gameSeconds) {
        // The limit is game time, not real time: 30 s is about 1800 frames, which with the 1 ms
        // sleeps take at least 1.8 s on the wall clock. The sleep gives the network threads time
        // to answer; without it the frames could run out first.
        for (double t = 0; t < gameSeconds; t += kFrame) {
            if (done()) return true;
            engine_.step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void idle(double gameSeconds) { pump([] { return false; }, gameSeconds); }

    void configureAndLogin() {
        bool configured = false;
        client_->GetConfig([this, &configured](const ConfigResponse& config) {
            client_->SetEnvironment(config.environment);
            const LoginInfo& info = client_->GetLoginInfo();
            say("DeviceId: " + info.deviceId);
            say("OS: " + std::to_string(info.os));
            say("Version: " + info.version);
            say("PackageName: " + info.pkName);
            say("SdkVersion: " + info.sdkVersion);
            configured = true;
        });
        // No configuration within 15 s is not an error here: the update check goes ahead with the
        // environment the client already has.
        pump([&configured] { return configured; }, 15);
        bool checked = false;
        // All three outcomes of the update check lead here, and so does its time-out, so Init is
        // called whichever way the check goes. The user class is set before it.
        auto then = [this, &checked] {
            checked = true;
            client_->SetUserClassify("userA");
            client_->Init();
        };
        TavriApp::GetUpdate(
            "en",
            [this, then](const UpdateInfo& u) {
                say((u.forceUpdate == 1 ? "Force: " : "Not Force: ") + u.message);
                then();
            },
            [this, then] {
                say("Nothing Update");
                then();
            },
            [this, then](int64_t, const std::string& text) {
                say("Get Update Error: " + text);
                then();
            });
        pump([&checked] { return checked; }, 15);
        if (!checked) then();
    }

    void afterLogin() {
        // One count for each call below that is waited for: the properties, the stored data and
        // the single notification claim. Success and failure both lower it, so a failed call does
        // not hold up the wait. Another counted call needs a higher number, or the wait ends
        // early.
        int pending = 3;
        TavriUser::GetProperties([this, &pending](const UserProperties& p) { say("Properties: " + p.DataJson()); --pending; },
                                 [this, &pending](int64_t, const std::string& text) { say("TavriUser.GetProperties error: " + text); --pending; });
        std::string data = nlohmann::ordered_json{{"house", 1}, {"leaf", 2}, {"stone", 10}}.dump();
        TavriAnalytics::LogUserData("map_1", data);
        TavriStorage::SetData(data);
        TavriStorage::GetDataAll([&pending](const std::string&) { --pending; }, [&pending](int64_t, const std::string&) { --pending; });
        TavriNotificationData::ClaimNotificationData(kNotificationIds[0], [&pending](auto) { --pending; },
                                                     [&pending](int64_t, const std::string&) { --pending; });
        TavriNotificationData::ClaimNotificationDatas(kNotificationIds, {});
        for (const char* level : {"1_1_1", "1_2_1"}) {
            TavriAnalytics::LevelLog(level, LevelTrackingStatus::start, "A", "2", "");
            TavriAnalytics::LevelLog(level, LevelTrackingStatus::win, "A", "2", "");
        }
        pump([&pending] { return pending <= 0; }, 10);
    }

    void sendEvents() {
        struct Resource { const char* level; FlowType flow; const char* currency; const char* detail; int64_t amount; };
        for (const auto& r : std::vector<Resource>{{"1_1_1", FlowType::spend, "gem", "buy_item_t_01", 5}, {"1_2_1", FlowType::earn, "gem", "ads_relax", 5},
                                                   {"1_3_1", FlowType::spend, "energy", "r_04", 6}, {"1_4_1", FlowType::earn, "energy", "r_46", 50},
                                                   {"1_5_1", FlowType::spend, "coin", "decoration_d_03", 200}, {"1_6_1", FlowType::earn, "coin", "b_2", 20}})
            TavriAnalytics::ResourceLog(r.level, r.flow, r.currency, "map_1", r.detail, r.amount, "A", "2", "");
        say("Write AdsLog");
        TavriAnalytics::AdImpressionLog("1_1_1", AdPlatform::Ironsource, "facebook", "rewarded_video", "", "", "A", "2", 0.018829, "");
        TavriAnalytics::AdsLog("1_1_1", AdType::videoReward, "pearl_gem", "A", "2", AdActionType::show);
        TavriAnalytics::AdsLog("1_2_1", AdType::videoReward, "pearl_gem", "A", "2", AdActionType::click);
        TavriAnalytics::AdsLog("1_3_1", AdType::videoReward, "pearl_gem", "A", "2", AdActionType::view);
        // Runs until ranking stops the same key, so the printed duration covers the whole ranking
        // step.
        DurationWatcher::StartWatch("map_1");
    }

    // The same reward is claimed twice, 3 s apart, so that the answer to a repeated claim can be
    // seen too. The second claim is not waited for here; its answer shows up during whatever
    // frames come next.
    void claimTwice(std::function<void(std::function<void()>, TavriRanking::ErrorCallback)> claim) {
        auto ok = [this] { say("Claim reward succeeded"); };
        auto failed = [this](int64_t, const std::string&) { say("Claim reward failed"); };
        claim(ok, failed);
        idle(3);
        claim(ok, failed);
    }

    void ranking() {
        // The score gate opens after 20 s of play; two reports in a row send one.
        idle(client_->constants().DelayTimeSendScore() + 1);
        // score_ is raised after each use: from 700 the calls report 700 and 701, then 702 is
        // printed, and 702 is what leaderboard sends later.
        for (int press = 0; press < 2; ++press) TavriEventProgress::UpdateScore(kProgressEventId, score_++);
        say("Score: " + std::to_string(score_));
        TavriEventProgress::GetEventData("level7", [this](const EventData& e) { say("Event Progress " + e.ToJson()); });
        bool listed = false;
        TavriEventTimeline::GetActiveEventsData(
            20,
            [this, &listed](const std::vector<EventData>& events) {
                listed = true;
                for (const auto& e : events) {
                    say(e.ToJson());
                    TavriEventTimeline::UpdateScoreAndGetLeaderBoard(e.id, 250, [this](const std::vector<UserData>& rows) {
                        for (const auto& row : rows) say(row.ToJson());
                    });
                }
            },
            [&listed](int64_t, const std::string&) { listed = true; });
        // Only the list is waited for. The score updates started from its callback get their
        // answers in the idle second after it or in later frames.
        pump([&listed] { return listed; }, 10);
        idle(1);
        std::vector<EventFinishedData> progress, timeline;
        int answered = 0;
        // Builds a success handler that copies the events into the given vector and counts the
        // answer. A failure counts too but leaves its vector empty, so the loops below claim
        // nothing for it. The wait ends at 2, one for each request.
        auto keep = [&answered](std::vector<EventFinishedData>& into) {
            return [&answered, &into](const std::vector<EventFinishedData>& events) { into = events; ++answered; };
        };
        auto failed = [&answered](int64_t, const std::string&) { ++answered; };
        TavriEventProgress::GetFinishEvents(keep(progress), failed);
        TavriEventTimeline::GetFinishEvents(keep(timeline), failed);
        pump([&answered] { return answered >= 2; }, 10);
        for (const auto& e : progress) {
            say(e.ToJson());
            claimTwice([id = e.id](auto ok, auto failed) { TavriEventProgress::ClaimReward(id, ok, failed); });
        }
        for (const auto& e : timeline) {
            say(e.ToJson());
            claimTwice([id = e.id](auto ok, auto failed) { TavriEventTimeline::ClaimReward(id, ok, failed); });
        }
        idle(1);
        say("Duration: " + std::to_string(DurationWatcher::StopWatch("map_1")));
    }

    void loadLeaderboard() {
        bool loaded = false;
        TavriLeaderboard::GetLeaderBoardGlobal(
            [this, &loaded](const LeaderboardInfo& info) {
                for (const auto& item : info.leaderboard) say(item.userName + " - " + std::to_string(item.score));
                loaded = true;
            },
            [&loaded](int64_t, const std::string&) { loaded = true; });
        pump([&loaded] { return loaded; }, 10);
    }

    // The board is fetched again only when the score update succeeded: the success handler sets
    // both flags, the error handler only updated, and a time-out neither.
    void leaderboard() {
        loadLeaderboard();
        bool updated = false, reload = false;
        TavriLeaderboard::UpdateScore(
            score_, [&] { updated = reload = true; }, [&updated](int64_t, const std::string&) { updated = true; });
        pump([&updated] { return updated; }, 10);
        if (reload) loadLeaderboard();
    }

    // The in-house ads: settings, the first campaigns and their media, then one rewarded video
    // through the SDK's ad manager, watched to its end, its install link and its close.
    void inhouseAds() {
        auto& inhouse = engine_.createObject("AdInhouse").addComponent<game::AdInhouseController>();
        using game::AdInhouseController;
        using Type = backend::TavriAdsType;
        const std::vector<Type> first = {Type::Icon, Type::AdFullPortrait, Type::VideoAdPortrait};
        // True only when all three kinds have an ad at once. A time-out does not end the step,
        // since the loop below prints none for a kind without one.
        auto allReady = [&] {
            for (Type t : first)
                if (!inhouse.GetAdsData(t)) return false;
            return true;
        };
        pump(allReady, 15);
        for (Type t : first) {
            auto ad = inhouse.GetAdsData(t);
            say("Inhouse " + backend::TavriAdsTypeName(t) + ": " + (ad ? ad->id + " " + ad->fileName : std::string("none")));
        }
        auto& managerObject = engine_.createObject("CustomAdsController");
        // The object is switched off while the component is added and given its ad controller, so
        // the link is in place before the object becomes active. One frame then passes before an
        // ad is asked for.
        managerObject.setActive(false);
        auto& manager = managerObject.addComponent<game::CustomAdsController>();
        manager.adInhouseController = &inhouse;
        managerObject.setActive(true);
        engine_.step(kFrame);
        bool closed = false, failed = false;
        // Throttling only prints, so the wait for a view then runs its full 5 s and ends in the
        // no-video message.
        manager.ShowVideoAds([this] { say("User nhan thuong"); }, [this, &closed] { say("Video Ad closed"); closed = true; },
                             [this, &failed] { say("Video Ad failed"); failed = true; }, [this] { say("Video Ad throttled"); });
        game::TavriVideoAds* view = nullptr;
        pump([&] { return (view = engine_.findObjectOfType<game::TavriVideoAds>()) != nullptr || failed; }, 5);
        if (!view) {
            say("No in-house video shown");
            return;
        }
        // The view can be destroyed during the frames that follow, so a weak reference, which
        // tells when it has gone, takes the place of the raw pointer.
        engine::Weak<game::TavriVideoAds> shown(view);
        pump([&] { return !shown || shown->RewardEarned(); }, game::TavriVideoAds::kWaitTime + 60);
        if (!shown) return;
        say("Video: " + shown->titleText->text());
        shown->installBtn->click();
        engine_.step(kFrame);
        if (!engine::Links::get().opened().empty()) say("Opened: " + engine::Links::get().last());
        shown->closeBtn->click();
        pump([&closed] { return closed; }, 5);
        idle(1);
    }

    void finish() {
        // Frames first, then the quit, then the count, so transfers that finish during the
        // sender's pass or the quit are in the printed total.
        idle(6);  // one pass of the event sender
        engine_.applicationQuit();
        say("Transfers: " + std::to_string(transfers_));
    }

    engine::Engine& engine_;
    // Null until run has loaded the settings; the steps use it without a check, so they have to
    // come after that.
    TavriCore* client_ = nullptr;
    int score_ = 700;
    int transfers_ = 0;
};

}  // namespace

void registerBackendSampleCommands(CLI::App& app, AppContext& context) {
    auto* sub = app.add_subcommand("backend-sample", "Run the backend client's sample flows against the backend of --backend-settings");
    // The callback keeps a reference to context, which therefore has to outlive the parsing of
    // app. The manual clock goes with pump, which moves game time frame by frame.
    sub->callback([&context] {
        context.run([](AppContext& ctx) {
            auto engine = ctx.makeEngine(ClockMode::Manual);
            if (!engine) return AppContext::kFailure;
            return BackendSample(*engine).run(ctx.backendSettingsFile());
        });
    });
}

}  // namespace game
