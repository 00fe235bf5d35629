#pragma once
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Signal.h"
#include "engine/Singleton.h"

namespace game {

// Steps of the tutorial and progress funnel, logged once per install.
enum class FunnelType : int {
    open_game = 0,
    loading = 1,
    play_game = 2,
    tut_gameplay_1 = 3,
    tut_gameplay_2 = 4,
    tut_gameplay_3 = 5,
    tut_gameplay_4 = 6,
    tut_gameplay_5 = 7,
    tut_gameplay_6 = 8,
    tut_gameplay_7 = 9,
    tut_gameplay_8 = 10,
    tut_gameplay_9 = 11,
    tut_gameplay_10 = 12,
    tut_gameplay_11 = 13,
    tut_gameplay_12 = 14,
    tut_gameplay_13 = 15,
    tut_gameplay_14 = 16,
    tut_gameplay_15 = 17,
    tut_gameplay_16 = 18,
    tut_gameplay_17 = 19,
    tut_gameplay_18 = 20,
    tut_gameplay_19 = 21,
    tut_gameplay_20 = 22,
    finish_lv1 = 23,
    tut_update_1 = 24,
    tut_update_2 = 25,
    tut_update_3 = 26,
    tut_update_4 = 27,
    tut_update_5 = 28,
    tut_update_6 = 29,
    start_lv2 = 30,
    play_lv2 = 31,
    tut_level2_1 = 32,
    tut_level2_2 = 33,
    tut_level2_3 = 34,
    tut_level2_4 = 35,
    tut_level2_5 = 36,
    tut_level2_6 = 37,
    finish_lv2 = 38,
    Gimbap_Tip_coin = 39,
    start_lv3 = 40,
    play_lv3 = 41,
    tut_Gimbap_1 = 42,
    tut_Gimbap_2 = 43,
    tut_Gimbap_3 = 44,
    tut_Gimbap_4 = 45,
    tut_Gimbap_5 = 46,
    tut_Gimbap_6 = 47,
    tut_Gimbap_7 = 48,
    tut_Gimbap_8 = 49,
    finish_lv3 = 50,
    start_lv4 = 51,
    play_lv4 = 52,
    finish_lv4 = 53,
    Daily = 54,
    Tut_Statge_1 = 55,
    Tut_Statge_2 = 56,
    start_lv5 = 57,
    play_lv5 = 58,
    finish_lv5 = 59,
    Stage_1 = 60,
    Ad_reward = 61,
    start_lv6 = 62,
    play_lv6 = 63,
    tut_like_1 = 64,
    tut_like_2 = 65,
    tut_like_3 = 66,
    tut_like_4 = 67,
    tut_like_5 = 68,
    tut_like_6 = 69,
    finish_lv6 = 70,
    Booster_speed = 71,
    start_lv7 = 72,
    tut_speed_1 = 73,
    play_lv7 = 74,
    finish_lv7 = 75,
    tut_diamon_1 = 76,
    tut_diamon_2 = 77,
    tut_diamon_3 = 78,
    start_lv8 = 79,
    play_lv8 = 80,
    finish_lv8 = 81,
    Black_Noodles = 82,
    start_lv9 = 83,
    play_lv9 = 84,
    tut_noodles_1 = 85,
    tut_noodles_2 = 86,
    finish_lv9 = 87,
    Yummy_Candy = 88,
    start_lv10 = 89,
    play_lv10 = 90,
    tut_candy_1 = 91,
    tut_candy_2 = 92,
    tut_candy_3 = 93,
    finish_lv10 = 94,
};

// Steps of the loading funnel, logged once per install ("boostrap" as stored).
enum class FunnelLoadingType : int {
    start_boostrap = 0,
    end_boostrap = 1,
    start_splash = 2,
    end_splash = 3,
    start_loading = 4,
    end_loading = 5,
    hotel_1 = 6,
};

const char* ToString(FunnelType step);
const char* ToString(FunnelLoadingType step);

// Start-up state, technical events and the two funnels.
class APIController : public engine::Singleton<APIController> {
public:
    bool isTester = false;               // the backend's configuration names the sandbox
    bool IsContinueLoadingGame = false;  // the consent flow has finished
    bool IsGdprConsent = false;
    bool FirstLaunch = true;

    void LogFunnel(FunnelType step, bool logToAppMetrica);
    void LogLoadingFunnel(FunnelLoadingType step);

    // Reports a technical start-up event, or queues it until consent is given.
    void SendTechnicalEvent(const std::string& eventName);
    void FlushTechnicalEventCache();
    // Consent as the finished consent flow answered it; flushes the queue when given.
    void SetGdprConsentGiven(bool given);
    size_t TechnicalEventsQueued() const { return technicalEventCache_.size(); }

    // An event for the second analytics service with a string map as its JSON value.
    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters, bool sendBuffer);
    // The same with parameters in a given order.
    void SendEvent(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& parameters,
                   bool sendBuffer);

    static constexpr int kRequiredInitEvents = 7;
    // Bound on the wait for AppMetrica to report itself active.
    static constexpr double kAppMetricaWait = 5.0;

    const std::string& AppSetId() const { return appSetId_; }
    void ApplicationIdentityOnCompleted(bool success, const std::string& idOrMessage);
    // Called when the consent flow has ended (also after a failure).
    void OnConsentFlowFinished(bool consent);
    // Backend configuration arrived: environment 1 is the sandbox.
    void OnBackendConfig(int environment, const std::string& environmentName);

protected:
    void onRegistered() override;
    void onDestroy() override;

private:
    std::string technicalJson(const std::string& eventName) const;
    void reportTechnical(const std::string& eventName);

    engine::Routine initializeAppMetrica();
    engine::Routine requestIdentity();
    void startConsentFlow();

    std::string appSetId_;
    engine::Connection configListener_;
    std::set<std::string> completedInitEvents_;
    std::deque<std::string> technicalEventCache_;  // event names; "first_start" is fixed for the run
    bool gdprConsentGiven_ = false;
};

}  // namespace game
