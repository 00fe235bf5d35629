/*
 * Lets the router drive its controller through one set of calls, whether that controller handles
 * one unit per format or several. The router passes the config and unit ids first and only then
 * asks for a load; afterwards it forwards SDK events with the id of the unit they concern.
 */
#pragma once
#include <string>
#include <vector>

#include "ads/IAdsInterface.h"
#include "ads/max/MaxConfig.h"

namespace game {

// The MAX router's contract with its unit controller: the units and tuning it hands over, and
// every MAX rewarded and interstitial callback it forwards.
class IMaxAdsInterface : public IAdsInterface {
public:
    virtual void SetRewardAdUnitId(const std::string& id) = 0;
    virtual void SetInterstitialAdUnitId(const std::string& id) = 0;
    // The router calls this only with a non-empty list; otherwise the single id is all the
    // controller gets.
    virtual void SetRewardAdUnitIds(const std::vector<std::string>& ids) = 0;
    virtual void SetInterstitialAdUnitIds(const std::vector<std::string>& ids) = 0;
    virtual void SetMaxConfig(const MaxConfig& config) = 0;
    virtual std::string GetRewardAdUnitId() const = 0;
    virtual std::string GetInterstitialAdUnitId() const = 0;
    virtual void OnRewardLoaded(const std::string& id) = 0;
    virtual void OnRewardLoadFailed(const std::string& id) = 0;
    virtual void OnRewardFailedToDisplay(const std::string& id) = 0;
    virtual void OnRewardHidden(const std::string& id) = 0;
    virtual void OnRewardReceived(const std::string& id) = 0;
    // The router passes 0 as revenue when the event came without ad info.
    virtual void OnRewardRevenuePaid(const std::string& id, double revenue) = 0;
    virtual void OnInterstitialLoaded(const std::string& id) = 0;
    virtual void OnInterstitialLoadFailed(const std::string& id) = 0;
    virtual void OnInterstitialFailedToDisplay(const std::string& id) = 0;
    virtual void OnInterstitialHidden(const std::string& id) = 0;
    virtual void OnInterRevenuePaid(const std::string& id, double revenue) = 0;
};

}  // namespace game
