/*
 * Fills in the base router's open decisions with two public fields and fixed answers, so a show
 * depends on no player data.
 */
#pragma once
#include <string>

#include "ads/appopen/AppOpenRouter.h"

namespace game {

// A sample app-open router with a gate and a show delay set in its scene.
class SampleAppOpenRouterController : public AppOpenRouter {
public:
    bool canShowAppOpen = true;
    float showDelaySeconds = kDefaultShowDelaySeconds;

protected:
    const char* LogPrefix() const override { return "[SampleAppOpenRouterController]"; }
    // Asked again at each CanShowAOA, so a change to the field takes effect at the next check.
    bool GetCanShow() override { return canShowAppOpen; }
    float DelayShowAppOpenAdSeconds() override { return showDelaySeconds; }
    bool ExecuteShowAppOpenAd() override;
    void OnAdFullScreenContentClosed(backend::AdType type, const std::string& unitId) override;
    void OnAdFullScreenContentFailed(backend::AdType type, const std::string& unitId, const platform::AdError& error) override;
    std::string GetTargetLevel() override { return "0"; }
    std::string GetGroup() override { return ""; }
    std::string GetSubGroup() override { return ""; }
    std::string GetUserType() override { return "default"; }
    // With false here the click check in ExecuteShowAppOpenAd does not hold back a show, and
    // ReleaseMarkAdClick has no mark to clear.
    bool IsRewardOrInterClicked() override { return false; }
    bool AllowShowAOAWhenClickAds() override { return true; }
    void ReleaseMarkAdClick() override {}
};

}  // namespace game
