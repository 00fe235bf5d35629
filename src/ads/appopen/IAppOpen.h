#pragma once
#include <functional>

#include "ads/IAdsInterface.h"
#include "platform/admob/MobileAds.h"

namespace game {

// The shape of an ad the app-open router can show when the player comes back to the game.
class IAppOpen {
public:
    using PaidCallback = std::function<void(const platform::AdValue&)>;
    using FailedCallback = std::function<void(const platform::AdError&)>;

    virtual ~IAppOpen() = default;
    virtual void LoadAd() = 0;
    virtual void SetCanPreload(bool preload) = 0;
    virtual bool CanPreload() = 0;
    virtual bool CanShow() = 0;
    virtual bool IsReady() = 0;
    // Whether an ad went on screen; the callback runs as each wrapper says.
    virtual bool ShowAd(AdCallback executeFinishCallBack = {}) = 0;
    virtual void DestroyAd() = 0;
    virtual void SetEventOnAdOnAdPaid(PaidCallback callback) = 0;
    virtual void SetEventOnAdClicked(AdCallback callback) = 0;
    virtual void SetEventOnAdImpressionRecorded(AdCallback callback) = 0;
    virtual void SetEventOnAdFullScreenContentOpened(AdCallback callback) = 0;
    virtual void SetEventOnAdFullScreenContentClosed(AdCallback callback) = 0;
    virtual void SetEventOnAdFullScreenContentFailed(FailedCallback callback) = 0;
};

}  // namespace game
