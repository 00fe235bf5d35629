/*
 * Defines the interface through which ads of outside networks are requested, and the presenter
 * that answers it from a list of routers. Each show request takes its outcome callbacks and
 * returns whether a router accepted it.
 */
#pragma once
#include <vector>

#include "ads/IAdsInterface.h"
#include "ads/inhouse/AdsEvents.h"
#include "engine/Component.h"

namespace game {

// The outside networks' side of the SDK's ad manager.
class IAdOuthousePresenter {
public:
    virtual ~IAdOuthousePresenter() = default;
    virtual void Initialize() = 0;
    virtual bool IsVideoRewardAdsReady() = 0;
    virtual bool IsInterstitialAdsReady() = 0;
    virtual bool ShowVideoAds(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail) = 0;
    // onShowCompleted is run by the implementation once a router has taken the show, so callers
    // should not run it again on true.
    virtual bool ShowInterstitial(AdsCallback onShowCompleted, AdsCallback onAdClosed, AdsCallback onShowFail) = 0;
    virtual void AddAdOutHouseController(IAdsInterface* router) = 0;
};

class IAdOuthouseView {
public:
    virtual ~IAdOuthouseView() = default;
};

class AdOuthouseView : public engine::Component, public IAdOuthouseView {};

// The out-house routers in the order added, without repeats.
struct AdOuthouseModel {
    // Plain pointers that are not owned: a router must outlive its use here, as the list has no
    // way to remove one.
    std::vector<IAdsInterface*> _outHouseControllers;
};

class AdOuthousePresenter : public IAdOuthousePresenter {
public:
    // The presenter keeps its own model, so later routers must come through
    // AddAdOutHouseController.
    AdOuthousePresenter(IAdOuthouseView* view, AdOuthouseModel model) : _model(std::move(model)), _view(view) {}

    void Initialize() override {}
    bool IsVideoRewardAdsReady() override;
    bool IsInterstitialAdsReady() override;
    bool ShowVideoAds(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail) override;
    bool ShowInterstitial(AdsCallback onShowCompleted, AdsCallback onAdClosed, AdsCallback onShowFail) override;
    void AddAdOutHouseController(IAdsInterface* router) override;
    const std::vector<IAdsInterface*>& Routers() const { return _model._outHouseControllers; }

private:
    bool RouterReady(IAdsInterface* router, bool rewarded);
    AdOuthouseModel _model;
    IAdOuthouseView* _view;
};

}  // namespace game
