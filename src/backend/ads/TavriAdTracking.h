/*
 * Declares the static entry points through which ad code reports what happened to an ad unit, one
 * method per step. They all go through the private Track, which tells the steps apart by a short
 * type text.
 */
#pragma once
#include <string>

#include "backend/analytics/AnalyticsTypes.h"

namespace backend {

// Ad lifecycle reports (ads_tracking); a failure while building or queuing is dropped.
class TavriAdTracking {
public:
    static void LoadAd(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdLoaded(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdLoadFailed(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdShow(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdShowSuccess(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdShowFailed(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdHidden(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdClick(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    // The one report that carries an amount; no currency goes with it.
    static void OnAdRevenuePaid(AdPlatform adPlatform, AdType adType, const std::string& adUnitId, double revenue);

private:
    // A null revenue means the event has no such parameter; type becomes the event's "type" value.
    static void Track(AdPlatform adPlatform, AdType adType, const std::string& adUnitId, const char* type,
                      const double* revenue = nullptr);
};

}  // namespace backend
