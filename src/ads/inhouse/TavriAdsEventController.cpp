/*
 * Connects a logging function to each of five in-house ad events when the component starts.
 */
#include "ads/inhouse/TavriAdsEventController.h"

#include "ads/inhouse/AdInhouseController.h"
#include "engine/Log.h"

namespace game {

void TavriAdsEventController::start() {
    auto* c = AdInhouseController::Instance();
    // If no in-house controller exists at this moment, nothing is connected and no later attempt
    // follows.
    if (!c) return;
    using backend::TavriAdsData;
    // The lambdas capture nothing, so they do not depend on this component staying alive.
    c->OnAdOpenedEvent.add([](const TavriAdsData& ad) { engine::log("Opened Ad: " + ad.ToJson()); });
    c->OnAdCloseEvent.add([](const TavriAdsData& ad) { engine::log("Close Ad: " + ad.ToJson()); });
    c->OnAdClickEvent.add([](const TavriAdsData& ad) { engine::log("Click Ad: " + ad.ToJson()); });
    c->OnAdLoadFailEvent.add([](const std::exception& e) { engine::log(e.what()); });
    c->OnAdOpenFailEvent.add([](const TavriAdsData& ad, const std::exception& e) { engine::logError("Open Ad " + ad.fileName + " fail: " + e.what()); });
}

}  // namespace game
