#include "support/game/ScriptedAdsRouter.h"

#include "engine/Engine.h"

namespace game {

void ScriptedAdsRouter::ShowVideoAds(AdCallback onUserEarnedReward, AdCallback onAdClosed, AdCallback onShowFail) {
    ++rewardedShows;
    auto s = script;
    engine::Engine::current().post([s, earned = std::move(onUserEarnedReward), closed = std::move(onAdClosed),
                                    failed = std::move(onShowFail)] {
        if (s.failToShow) {
            if (failed) failed();
            return;
        }
        if (s.earnReward && earned) earned();
        if (closed) closed();
    });
}

void ScriptedAdsRouter::ShowInterstitial(AdCallback onAdClosed, AdCallback onShowFail) {
    ++interstitialShows;
    auto s = script;
    engine::Engine::current().post([s, closed = std::move(onAdClosed), failed = std::move(onShowFail)] {
        if (s.failToShow) {
            if (failed) failed();
        } else if (closed) {
            closed();
        }
    });
}

}  // namespace game
