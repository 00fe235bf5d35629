/*
 * Turns each step of an ad's life into one "ads_tracking" analytics event. The public methods
 * differ only in the type text they hand to Track, which builds the parameter list and passes it
 * to TavriAnalytics::LogEvent. No state is kept between calls, so nothing here checks that a show
 * follows a load.
 */
#include "backend/ads/TavriAdTracking.h"

#include <vector>

#include "backend/analytics/TavriAnalytics.h"
#include "engine/Log.h"

namespace backend {

void TavriAdTracking::Track(AdPlatform adPlatform, AdType adType, const std::string& adUnitId, const char* type,
                            const double* revenue) {
    // The list is built inside the try as well, so a failed allocation or conversion is logged
    // here and does not reach the ad code that made the report.
    try {
        std::vector<Parameter> pairs{{"adPlatform", ToName(adPlatform)}, {"adType", ToName(adType)},
                                     {"adUnitId", adUnitId}, {"type", type}};
        // A pointer tells "no revenue" from a revenue of 0.0: null leaves the parameter out, while
        // 0.0 is still sent.
        if (revenue) pairs.emplace_back("revenue", *revenue);
        TavriAnalytics::LogEvent("ads_tracking", pairs);
    } catch (const std::exception& e) {
        engine::logWarning(std::string("Tavri: ads_tracking event dropped: ") + e.what());
    } catch (...) {
        engine::logWarning("Tavri: ads_tracking event dropped: an unknown error");
    }
}

void TavriAdTracking::LoadAd(AdPlatform p, AdType t, const std::string& u) { Track(p, t, u, "load"); }
void TavriAdTracking::OnAdLoaded(AdPlatform p, AdType t, const std::string& u) { Track(p, t, u, "load_success"); }
void TavriAdTracking::OnAdLoadFailed(AdPlatform p, AdType t, const std::string& u) { Track(p, t, u, "load_failed"); }
void TavriAdTracking::OnAdShow(AdPlatform p, AdType t, const std::string& u) { Track(p, t, u, "show"); }
void TavriAdTracking::OnAdShowSuccess(AdPlatform p, AdType t, const std::string& u) { Track(p, t, u, "show_success"); }
void TavriAdTracking::OnAdShowFailed(AdPlatform p, AdType t, const std::string& u) { Track(p, t, u, "show_failed"); }
void TavriAdTracking::OnAdHidden(AdPlatform p, AdType t, const std::string& u) { Track(p, t, u, "hidden"); }
void TavriAdTracking::OnAdClick(AdPlatform p, AdType t, const std::string& u) { Track(p, t, u, "click"); }
// Passing the address of the local parameter is enough, since Track reads it before it returns.
void TavriAdTracking::OnAdRevenuePaid(AdPlatform p, AdType t, const std::string& u, double revenue) {
    Track(p, t, u, "revenue_paid", &revenue);
}

}  // namespace backend
