#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ads/max/MaxAdsRouter.h"
#include "engine/Signal.h"

namespace game {

// The game's MAX router: also starts the MAX SDK and the AppsFlyer SDK and reports their start-up
// as technical events, and drives the MAX app-open ad (at the first playable moment and on every
// return to the foreground, under the shared app-open gate). Its impression texts are empty.
class TavriMaxAdsRouter : public MaxAdsRouter {
public:
    static constexpr const char* kLog = "[TavriMaxAdsRouter] ";
    static constexpr const char* kAoaLog = "[TavriMaxAdsRouter]";
    // A failed app-open load is tried again after retryDelay times the failures in a row, at most
    // this many times retryDelay.
    static constexpr int kAppOpenRetrySteps = 6;

    // The MAX app-open ad unit (a setting of the game); empty: no app-open ad.
    std::string AppOpenAdUnitId;

    std::string GetTargetLevel() override { return ""; }
    std::string GetGroup() override { return ""; }
    std::string GetSubGroup() override { return ""; }
    std::string GetUserType() override { return ""; }

    bool GetCanShow();
    void ShowAdAppOpenIfReady();
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

protected:
    void Start() override;

private:
    void OnSdkInitialized();
    void InitializeAppOpenAdCallbacks();
    void LoadAppOpen();
    void RetryAppOpenLoad();
    engine::Routine StartShowAdAppOpenIfReady();
    engine::Connection initListener_;
    int appOpenFailures_ = 0;
    engine::Connections appOpenSubscriptions_;
};

}  // namespace game
