/*
 * Declares an app-open ad source backed by an ordered list of interstitial units. Callers load
 * first, then show, and learn of events through two independent sets of callbacks: the plain ones
 * from IAppOpen and others that also receive the unit id. The private fields separate ads waiting
 * in their slots from the one on screen, because a slot can be refilled or emptied while a show is
 * still running.
 */
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/appopen/IAppOpen.h"

namespace game {

// A waterfall of AdMob interstitial units used as an app-open ad: every unit loads at once and a
// show takes the first ready unit in waterfall order. A shown unit is emptied when its ad ends.
class AdmobInterstitialAppOpen : public IAppOpen {
public:
    static constexpr const char* LogTag = "[InterAppOpen]";
    static constexpr const char* plfCanShow = "app_open_is_inter";
    // AdmobAppOpen uses the same key, so a change made through either class applies to both; the
    // key for CanShow differs.
    static constexpr const char* _playPrefCanPreloadAOA = "CanPreLoadAOA";

    using UnitCallback = std::function<void(const std::string& unit)>;
    using UnitPaidCallback = std::function<void(const std::string& unit, const platform::AdValue&)>;
    using UnitFailedCallback = std::function<void(const std::string& unit, const platform::AdError&)>;

    explicit AdmobInterstitialAppOpen(const std::vector<std::string>& adUnitIds);
    explicit AdmobInterstitialAppOpen(const std::string& adUnitId);
    ~AdmobInterstitialAppOpen() override;

    void LoadAd() override;
    void SetCanPreload(bool preload) override;
    bool CanPreload() override;
    bool CanShow() override;
    void SetCanShow(bool canShow);
    bool IsReady() override { return GetFirstReadyAdUnitId().has_value(); }
    bool ShowAd(AdCallback executeFinishCallBack = {}) override;
    void DestroyAd() override;
    std::optional<std::string> GetFirstReadyAdUnitId() const;
    const platform::AdmobAd* GetInterstitialAd() const;
    const std::vector<std::string>& AdUnitIds() const { return _adUnitIds; }

    void SetEventOnAdOnAdPaid(PaidCallback callback) override { onAdPaid_ = std::move(callback); }
    void SetEventOnAdClicked(AdCallback callback) override { onAdClicked_ = std::move(callback); }
    void SetEventOnAdImpressionRecorded(AdCallback callback) override { onAdImpressionRecorded_ = std::move(callback); }
    void SetEventOnAdFullScreenContentOpened(AdCallback callback) override { onAdOpened_ = std::move(callback); }
    void SetEventOnAdFullScreenContentClosed(AdCallback callback) override { onAdClosedPlain_ = std::move(callback); }
    void SetEventOnAdFullScreenContentFailed(FailedCallback callback) override { onAdFailed_ = std::move(callback); }
    // The overload is chosen by the parameters the callable accepts. A bare nullptr fits both and
    // does not compile, so clearing a callback needs a typed empty one. When both kinds are set,
    // the one with the unit id runs first.
    void SetEventOnAdOnAdPaid(UnitPaidCallback callback) { _onAdPaidWithUnit = std::move(callback); }
    void SetEventOnAdClicked(UnitCallback callback) { _onAdClickedWithUnit = std::move(callback); }
    void SetEventOnAdImpressionRecorded(UnitCallback callback) { _onAdImpressionRecordedWithUnit = std::move(callback); }
    void SetEventOnAdFullScreenContentOpened(UnitCallback callback) { _onAdFullScreenContentOpenedWithUnit = std::move(callback); }
    void SetEventOnAdFullScreenContentClosed(UnitCallback callback) { _onAdFullScreenContentClosedWithUnit = std::move(callback); }
    void SetEventOnAdFullScreenContentFailed(UnitFailedCallback callback) { _onAdFullScreenContentFailedWithUnit = std::move(callback); }

private:
    void Subscribe(const std::string& id, const platform::AdmobAdPtr& ad);
    // Takes the ad as well as the id, since the unit's slot may hold a different ad by then.
    void EndShow(const std::string& id, platform::AdmobAd* ad);
    std::string LoadedKeys() const;

    std::vector<std::string> _adUnitIds;
    // Holds at most one ad per unit; having an entry does not mean that the ad is ready.
    std::map<std::string, platform::AdmobAdPtr> _interstitialByUnitId;
    // Set for the length of a show, but DestroyAd clears it early while showing_ remains.
    std::optional<std::string> _activeShowAdUnitId;
    platform::AdmobAdPtr showing_;
    AdCallback _onAdClosed;  // the pending finish callback of the current show
    PaidCallback onAdPaid_;
    AdCallback onAdClicked_, onAdImpressionRecorded_, onAdOpened_, onAdClosedPlain_;
    FailedCallback onAdFailed_;
    UnitPaidCallback _onAdPaidWithUnit;
    UnitCallback _onAdClickedWithUnit, _onAdImpressionRecordedWithUnit, _onAdFullScreenContentOpenedWithUnit,
        _onAdFullScreenContentClosedWithUnit;
    UnitFailedCallback _onAdFullScreenContentFailedWithUnit;
    // The callbacks hold weak references to this; the pointer inside is nulled on destruction.
    std::shared_ptr<AdmobInterstitialAppOpen*> self_;
};

}  // namespace game
