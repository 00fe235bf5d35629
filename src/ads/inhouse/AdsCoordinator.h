/*
 * Links the request events of AdsEvents to the two presenters. Bind hands over both sides, the
 * Handle methods take the same three callbacks that a request event carries, and the Serve methods
 * add the ad source and the slot type to them. The two connections are the listeners' tokens, so
 * the component hears requests only while it holds them.
 */
#pragma once
#include "ads/inhouse/AdOuthousePresenter.h"
#include "ads/inhouse/IAdInhousePresenter.h"
#include "engine/Component.h"
#include "engine/Signal.h"

namespace game {

// Takes the SDK manager's requests, asks the ads service which side serves them, tries that side
// first and falls back to the other.
class AdsCoordinator : public engine::Component {
public:
    IAdInhousePresenter* inhousePresenter = nullptr;
    IAdOuthousePresenter* outhousePresenter = nullptr;

    // Keeps plain pointers and takes no ownership. TavriAdManager passes a null inhouse when it
    // has no in-house controller, so users of the getters test the result first.
    void Bind(IAdInhousePresenter* inhouse, IAdOuthousePresenter* outhouse) {
        inhousePresenter = inhouse;
        outhousePresenter = outhouse;
    }
    IAdInhousePresenter* GetInhousePresenter() const { return inhousePresenter; }
    IAdOuthousePresenter* GetOuthousePresenter() const { return outhousePresenter; }

    void onEnable() override;
    void onDisable() override;
    // Whatever onDisable releases is released on destruction too.
    void onDestroy() override { onDisable(); }

    void HandleVideoAdRequested(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail);
    void HandleInterstitialRequested(AdsCallback onShowCompleted, AdsCallback onAdClosed, AdsCallback onShowFail);

private:
    void ServeVideo(backend::AdSourceType source, backend::TavriAdsType type, AdsCallback onUserEarnedReward, AdsCallback onAdClosed,
                    AdsCallback onShowFail);
    void ServeInterstitial(backend::AdSourceType source, backend::TavriAdsType type, AdsCallback onShowCompleted, AdsCallback onAdClosed,
                           AdsCallback onShowFail);
    bool InhouseHas(backend::TavriAdsType type) const;
    void InhouseLoad(backend::TavriAdsType type);
    engine::Connection videoListener_, interstitialListener_;
};

}  // namespace game
