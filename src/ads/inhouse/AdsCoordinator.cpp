/*
 * Answers the game's requests for full-screen ads by choosing between the in-house ads and the
 * outside networks. A request arrives as a shared event, the service is asked which source goes
 * first, and the answer leads to a Serve method that tries that source and then the other. When
 * in-house ads could not be shown, a load is started for a later request. Listeners exist while
 * the component is enabled, and either presenter may be null, which counts as having no ad.
 */
#include "ads/inhouse/AdsCoordinator.h"

#include "ads/inhouse/TavriAdManagerTracking.h"
#include "backend/ads/TavriAdsStore.h"
#include "engine/Log.h"

namespace game {

using backend::AdSourceType;
using backend::TavriAdsType;

void AdsCoordinator::onEnable() {
    // One listener stands for both, since they are connected and dropped together. A second pair
    // would serve each request twice.
    if (videoListener_) return;
    engine::Weak<AdsCoordinator> self(this);
    videoListener_ = AdsEvents::AddVideoAdRequested([self](AdsCallback reward, AdsCallback closed, AdsCallback failed) {
        if (auto* c = self.get()) c->HandleVideoAdRequested(std::move(reward), std::move(closed), std::move(failed));
    });
    interstitialListener_ = AdsEvents::AddInterstitialRequested([self](AdsCallback completed, AdsCallback closed, AdsCallback failed) {
        if (auto* c = self.get()) c->HandleInterstitialRequested(std::move(completed), std::move(closed), std::move(failed));
    });
}

void AdsCoordinator::onDisable() {
    videoListener_.disconnect();
    interstitialListener_.disconnect();
}

// A null presenter gives false, and the show lambdas below rely on this check before they use the
// pointer.
bool AdsCoordinator::InhouseHas(TavriAdsType type) const { return inhousePresenter && inhousePresenter->GetAdsData(type).has_value(); }

void AdsCoordinator::InhouseLoad(TavriAdsType type) {
    if (inhousePresenter) inhousePresenter->LoadAds(type);
}

void AdsCoordinator::HandleVideoAdRequested(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail) {
    try {
        // The slot is fixed here and carried along, so turning the screen before the answer comes
        // does not change which ad is served.
        const TavriAdsType type = backend::TavriAdsStore::IsLandScape() ? TavriAdsType::VideoAdLandscape : TavriAdsType::VideoAdPortrait;
        engine::Weak<AdsCoordinator> self(this);
        // The callbacks are captured by copy because the answer may come after this method has
        // returned. The try block here does not cover such an answer, so ServeVideo has its own.
        backend::TavriAds::GetAdSource(type, [self, type, onUserEarnedReward, onAdClosed, onShowFail](AdSourceType source) {
            if (auto* c = self.get()) c->ServeVideo(source, type, onUserEarnedReward, onAdClosed, onShowFail);
        });
    } catch (const std::exception& e) {
        TavriAdManagerTracking::CoordRewardVideoEx();
        engine::logError(std::string("[AdsCoordinator] HandleVideoAdRequested: ") + e.what());
    }
}

// InHouse tries the in-house ad first; any other source starts with the outside networks. Each
// step runs only if the one before it returned false, so a show that succeeds ends the request.
void AdsCoordinator::ServeVideo(AdSourceType source, TavriAdsType type, AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail) {
    try {
        auto showInhouse = [&] { return InhouseHas(type) && inhousePresenter->ShowVideoAds(type, onUserEarnedReward, onAdClosed, onShowFail); };
        auto showOuthouse = [&] {
            return outhousePresenter && outhousePresenter->IsVideoRewardAdsReady() &&
                   outhousePresenter->ShowVideoAds(onUserEarnedReward, onAdClosed, onShowFail);
        };
        if (source == AdSourceType::InHouse) {
            if (showInhouse()) return;
            // A successful in-house show reloads its slot by itself, so a load is requested here
            // just for the other case. It goes out before the outside networks are tried, so an
            // exception there cannot prevent it.
            InhouseLoad(type);
            showOuthouse();
            return;
        }
        if (showOuthouse() || showInhouse()) return;
        InhouseLoad(type);
    } catch (const std::exception& e) {
        TavriAdManagerTracking::CoordRewardVideoEx();
        engine::logError(std::string("[AdsCoordinator] HandleVideoAdRequested: ") + e.what());
    }
}

void AdsCoordinator::HandleInterstitialRequested(AdsCallback onShowCompleted, AdsCallback onAdClosed, AdsCallback onShowFail) {
    try {
        const TavriAdsType type = backend::TavriAdsStore::IsLandScape() ? TavriAdsType::AdFullLandscape : TavriAdsType::AdFullPortrait;
        engine::Weak<AdsCoordinator> self(this);
        backend::TavriAds::GetAdSource(type, [self, type, onShowCompleted, onAdClosed, onShowFail](AdSourceType source) {
            if (auto* c = self.get()) c->ServeInterstitial(source, type, onShowCompleted, onAdClosed, onShowFail);
        });
    } catch (const std::exception& e) {
        TavriAdManagerTracking::CoordInterstitialEx();
        engine::logError(std::string("[AdsCoordinator] HandleInterstitialRequested: ") + e.what());
    }
}

// Follows the same order as ServeVideo, with onShowCompleted added. The outside presenter runs
// that callback itself, while the in-house one does not take it, so it is called here after an
// in-house show alone.
void AdsCoordinator::ServeInterstitial(AdSourceType source, TavriAdsType type, AdsCallback onShowCompleted, AdsCallback onAdClosed,
                                       AdsCallback onShowFail) {
    try {
        auto showInhouse = [&] { return InhouseHas(type) && inhousePresenter->ShowInterstitial(type, onAdClosed, onShowFail); };
        auto showOuthouse = [&] {
            return outhousePresenter && outhousePresenter->IsInterstitialAdsReady() &&
                   outhousePresenter->ShowInterstitial(onShowCompleted, onAdClosed, onShowFail);
        };
        if (source == AdSourceType::InHouse) {
            if (showInhouse()) {
                if (onShowCompleted) onShowCompleted();
                return;
            }
            InhouseLoad(type);
            showOuthouse();
            return;
        }
        // Calling onShowCompleted here as well would run it twice for one ad.
        if (showOuthouse()) return;
        engine::logWarning("No Ads OutHouse");
        if (showInhouse()) {
            if (onShowCompleted) onShowCompleted();
            return;
        }
        engine::logWarning("No Ads Inhouse");
        // Neither side showed an ad, so the slot is loaded for a later request; this one is not
        // repeated when the load ends.
        InhouseLoad(type);
    } catch (const std::exception& e) {
        TavriAdManagerTracking::CoordInterstitialEx();
        engine::logError(std::string("[AdsCoordinator] HandleInterstitialRequested: ") + e.what());
    }
}

}  // namespace game
