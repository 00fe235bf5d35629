/*
 * Adds log lines around the base router's show, closed and failed steps and leaves their outcome
 * unchanged.
 */
#include "ads/appopen/SampleAppOpenRouterController.h"

#include "engine/Log.h"

namespace game {

namespace {

const char* adTypeName(backend::AdType type) { return type == backend::AdType::appOpenAd ? "appOpenAd" : "interstitial"; }

}  // namespace

bool SampleAppOpenRouterController::ExecuteShowAppOpenAd() {
    engine::log("[SampleAppOpenRouterController] ExecuteShowAppOpenAd");
    return AppOpenRouter::ExecuteShowAppOpenAd();
}

void SampleAppOpenRouterController::OnAdFullScreenContentClosed(backend::AdType type, const std::string& unitId) {
    // The base call comes first, and for an app-open ad it runs EndShow and the pending callback,
    // so the log line below appears after whatever that callback logged.
    AppOpenRouter::OnAdFullScreenContentClosed(type, unitId);
    engine::log(std::string("[SampleAppOpenRouterController] Ad closed: ") + adTypeName(type));
}

void SampleAppOpenRouterController::OnAdFullScreenContentFailed(backend::AdType type, const std::string& unitId,
                                                                const platform::AdError& error) {
    // Same order here: an app-open failure is fully settled before this second warning is written.
    AppOpenRouter::OnAdFullScreenContentFailed(type, unitId, error);
    engine::logWarning(std::string("[SampleAppOpenRouterController] Ad failed: ") + adTypeName(type) + " - " +
                       error.GetMessage());
}

}  // namespace game
