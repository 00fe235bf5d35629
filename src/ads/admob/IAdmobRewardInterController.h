/*
 * Extends the general ads interface with what the AdMob router needs to configure a unit
 * controller and to ask whether one given unit is ready.
 */
#pragma once
#include <string>
#include <vector>

#include "ads/admob/AdmobConfig.h"
#include "ads/IAdsInterface.h"
#include "ads/ImpressionTracking.h"

namespace game {

class AdmobAdsRouter;

// The AdMob router's contract with its unit controller.
class IAdmobRewardInterController : public IAdsInterface {
public:
    // Order matters to implementers: one takes the first ready id, another keeps only the first.
    virtual void SetRewardAdUnitIds(const std::vector<std::string>& ids) = 0;
    virtual void SetInterstitialAdUnitIds(const std::vector<std::string>& ids) = 0;
    virtual bool IsRewardAdUnitIdReady(const std::string& id) = 0;
    virtual bool IsInterstitialAdUnitIdReady(const std::string& id) = 0;
    virtual void SetAdmobConfig(const AdmobConfig& config) = 0;
    virtual void SetHostRouter(AdmobAdsRouter* router) = 0;
    virtual void SetTrackingSources(TextGetter targetLevel, TextGetter group, TextGetter subGroup, TextGetter userType) = 0;
};

}  // namespace game
