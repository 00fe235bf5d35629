#pragma once
#include <memory>
#include <string>

#include "ads/appopen/IAppOpen.h"

namespace game {

// One AdMob app-open ad of one unit: loads (the next one as soon as the shown one is paid or
// fails), shows, and passes the ad's events to the router's callbacks. An ad on screen is never
// destroyed by the next load: it lives until its show ends.
class AdmobAppOpen : public IAppOpen {
public:
    static constexpr const char* plfCanShow = "app_open_can_show";
    static constexpr const char* _playPrefCanPreloadAOA = "CanPreLoadAOA";

    explicit AdmobAppOpen(std::string adUnitId);
    ~AdmobAppOpen() override;

    void LoadAd() override;
    void SetCanPreload(bool preload) override;
    bool CanPreload() override;
    bool CanShow() override;
    void SetCanShow(bool canShow);
    bool IsReady() override;
    bool ShowAd(AdCallback executeFinishCallBack = {}) override;
    void DestroyAd() override;
    const platform::AdmobAd* GetAppOpenAd() const { return _appOpenAd.get(); }
    bool IsLoading() const { return _isLoading; }
    bool IsOnScreen() const { return _showingAd && _showingAd->onScreen(); }

    void SetEventOnAdOnAdPaid(PaidCallback callback) override { OnAdPaid = std::move(callback); }
    void SetEventOnAdClicked(AdCallback callback) override { OnAdClicked = std::move(callback); }
    void SetEventOnAdImpressionRecorded(AdCallback callback) override { OnAdImpressionRecorded = std::move(callback); }
    void SetEventOnAdFullScreenContentOpened(AdCallback callback) override { OnAdFullScreenContentOpened = std::move(callback); }
    void SetEventOnAdFullScreenContentClosed(AdCallback callback) override { OnAdFullScreenContentClosed = std::move(callback); }
    void SetEventOnAdFullScreenContentFailed(FailedCallback callback) override { OnAdFullScreenContentFailed = std::move(callback); }

    PaidCallback OnAdPaid;
    AdCallback OnAdClicked, OnAdImpressionRecorded, OnAdFullScreenContentOpened, OnAdFullScreenContentClosed;
    FailedCallback OnAdFullScreenContentFailed;

private:
    void Subscribe(const platform::AdmobAdPtr& ad);
    void Release(platform::AdmobAdPtr& ad);

    platform::AdmobAdPtr _appOpenAd;
    platform::AdmobAdPtr _showingAd;  // the ad on screen, kept until its show ends
    std::string _adUnitId;
    bool _isLoading = false;
    std::shared_ptr<AdmobAppOpen*> self_;
};

}  // namespace game
