#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Singleton.h"

namespace platform {
class RemoteConfig;
class Analytics;
class RealtimeDatabase;
class FirebaseApp;
struct AuthCredential;
}  // namespace platform

namespace game {

class AnalyticsBridge;
class CloudRecord;
class GameProgressView;
class LocalGameWipe;
class SplashLoader;

// The signed-in Firebase user.
struct FirebaseUser {
    std::string userId;
    std::string displayName;
};

// The game's gateway to Firebase: start-up, remote-configuration getters with built-in
// fallbacks, tester flags, analytics events and the cloud copy of the save.
class FirebaseServiceController : public engine::Singleton<FirebaseServiceController> {
public:
    using Text = std::optional<std::string>;  // nullopt: no remote value and no built-in asset

    static constexpr const char* kNotLoggedIn = "Not_Logged_In_Device";
    static constexpr const char* kDressRoomDayKey = "traking_daily_dressroom_new_day";

    // Start-up.
    void StartInitFirebase();
    bool HasCompleteInitFirebase() const { return hasCompleteInitFirebase_; }
    bool HasLoadSplash() const { return hasLoadSplash_; }
    void SetTestMode(bool on) { isTestMode_ = on; }

    // Tester flags; false while no controller is registered.
    static bool IsTestDevice() { return IsTester() || IsGameDesigner(); }
    static bool IsTester();
    static bool IsGameDesigner();
    void SetTesterFlags(bool tester, bool gameDesigner);

    // Remote-configuration texts (remote value, else built-in asset, else nullopt).
    Text GetHotelData(const std::string& key) const;        // fallback "HotelsData/" + key
    Text GetLevelData(const std::string& key) const;        // fallback "LevelsData/" + key
    Text GetBoostsData(const std::string& key) const;       // fallback key
    Text GetPassHelperData(const std::string& key) const;   // fallback key
    Text GetPlayerClassifyData() const;
    Text GetSkinData() const;
    Text GetLuckyWheelPacks() const;
    Text GetMarketData() const;
    Text GetGiftBoxData() const;
    Text GetMissionTargetConfigs() const;
    Text GetLuckyWheelRatios() const;
    Text GetAdRewardsData() const;
    Text GetAOAConfig() const;
    std::string GetVersion() const;
    bool ShouldShowGoodRate() const;
    std::vector<std::string> GetPlayTestIds() const;
    std::vector<std::string> GetGameDesignerIds() const;
    std::string GetAdsInhouseUnlockData() const;
    std::string GetTestEnergyBuffRatio() const;
    // The generic rule, for a key and its built-in fallback asset.
    Text GetRemoteText(const std::string& key, const std::string& fallbackAsset) const;
    // The remote-configuration client whose activated value set the level table reads.
    platform::RemoteConfig& RemoteConfigClient() const;

    // Analytics events.
    void Tracklevel(const std::string& eventName, int timePlayed, int continuePlay);
    void FirstWin();
    void LogGoldEarn(const char* source, int amount);
    void LogGemEarn(const char* source, int amount);
    void LogGoldSpend(const char* source, int amount);
    void LogGemSpend(const char* source, int amount);
    void LogGoldEarn(const std::string& source, int amount) { LogGoldEarn(source.c_str(), amount); }
    void LogGemEarn(const std::string& source, int amount) { LogGemEarn(source.c_str(), amount); }
    void LogGoldSpend(const std::string& source, int amount) { LogGoldSpend(source.c_str(), amount); }
    void LogGemSpend(const std::string& source, int amount) { LogGemSpend(source.c_str(), amount); }
    void LogFirstIAP(const char* source, const std::string& level);
    void TrackAdShow(const std::string& sourceName);
    void TrackAdViewed(const std::string& sourceName);
    void TrackBuySkinDressRoom(const std::string& name);
    void TrackOnClickDressRoom();
    void LogDeleteAccount(const std::string& action);
    // "video_ads_available" / "video_ads_started" / "video_ads_watch", mirrored to AppMetrica.
    void TrackVideoAdsAvailable(const std::string& adType, const std::string& placement, const std::string& result,
                                int connection);
    void TrackVideoAdsStarted(const std::string& adType, const std::string& placement, const std::string& result,
                              int connection);
    void TrackVideoAdsWatch(const std::string& adType, const std::string& placement, const std::string& result,
                            int connection);
    // "level_name": chapter "_" level id of the current level.
    std::string LevelName() const;

    // Account and cloud copy.
    using SignInSuccess = std::function<void(const std::string& message)>;
    using Fail = std::function<void(const std::string& message)>;
    using SaveSuccess = std::function<void(const std::string& message, bool isFirstTimeLoggedIn)>;
    const std::string& UserId() const;
    const std::optional<FirebaseUser>& CurrentUser() const { return firebaseUser_; }
    void SetFirebaseUser(std::optional<FirebaseUser> user) { firebaseUser_ = std::move(user); }
    // Firebase sign-in with Apple's identity token, code and raw nonce, or a Facebook access
    // token; callbacks left empty are skipped.
    void SignInWithAppleId(const std::string& identityToken, const std::string& authorizationCode,
                           const std::string& rawNonce, SignInSuccess success = {}, Fail fail = {});
    void SignInWithFBToken(const std::string& token, SignInSuccess success = {}, Fail fail = {});
    void SignOutAuth();
    // The one comparison of the cloud and local records, at an explicit sign-in: the cloud record
    // replaces the local one when it has more levels done, otherwise the local one is uploaded.
    // Reads and writes in one transaction; success comes once the cloud holds the outcome.
    void SaveDataToDatabase(SaveSuccess success, Fail fail);
    // Uploads the local record, unless the cloud copy is further on (more levels done) or cannot
    // be read: then the cloud copy is kept.
    void PostData();
    // Removes the signed-in user's cloud copy, then every local trace of the game; without a
    // Firebase user it changes nothing.
    void DeleteAccount();

    // The game above, set by the composition root.
    void SetProgressView(std::shared_ptr<GameProgressView> view) { progress_ = std::move(view); }
    void SetCloudRecord(std::shared_ptr<CloudRecord> record) { record_ = std::move(record); }
    const GameProgressView* ProgressView() const { return progress_.get(); }
    const CloudRecord* Record() const { return record_.get(); }
    void SetLocalWipe(std::shared_ptr<LocalGameWipe> wipe) { wipe_ = std::move(wipe); }
    void SetSplashLoader(std::shared_ptr<SplashLoader> loader) { splash_ = std::move(loader); }

    // Seconds of real time after which the splash hand-over happens without the fetch.
    static constexpr double kSplashTimeout = 4.0;

protected:
    void onRegistered() override;

private:
    void onDependencies(bool available, const std::string& status);
    void onFetchDone(bool ok, const std::string& error);
    void handOver();
    engine::Routine splashTimeout();
    engine::Routine waitAndLoadSplash();
    engine::Routine checkTestDevice();
    void wipeLocalData();
    void signIn(const platform::AuthCredential& credential, bool facebook, SignInSuccess success, Fail fail);
    void appMetricaLevelEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> params);
    void backendLevelLog(int status);
    void logTechnical(const std::string& name);
    void trackVideoAds(const std::string& event, const std::string& adType, const std::string& placement,
                       const std::string& result, int connection);
    void logCurrency(const char* event, const char* currency, const char* source, int amount, bool earn);
    std::string remoteString(const std::string& key) const;
    int progress(int (GameProgressView::*read)() const) const;
    static std::vector<std::string> parseIds(const std::string& text);

    bool isTestMode_ = false;
    bool isTester_ = false;
    bool isGD_ = false;
    bool hasCompleteInitFirebase_ = false;
    bool hasLoadSplash_ = false;
    bool started_ = false;
    std::optional<FirebaseUser> firebaseUser_;
    std::shared_ptr<GameProgressView> progress_;
    std::shared_ptr<CloudRecord> record_;  // shared with the transactions in flight
    std::shared_ptr<LocalGameWipe> wipe_;
    std::shared_ptr<SplashLoader> splash_;
};

}  // namespace game
