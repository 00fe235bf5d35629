/*
 * Keeps one app-open ad loaded, shows it and forwards its events. A loaded ad waits in _appOpenAd;
 * ShowAd also puts it in _showingAd, which shields it from being destroyed while the next one
 * loads. LoadAd subscribes to each new ad, and the paid and failed events call LoadAd again, which
 * closes the loop. The SDK callbacks reach the object through a weak reference to self_, so those
 * arriving after its destruction do nothing.
 */
#include "ads/appopen/AdmobAppOpen.h"

#include "backend/ads/TavriAdTracking.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

void track(void (*report)(backend::AdPlatform, backend::AdType, const std::string&), const std::string& id) {
    report(backend::AdPlatform::GoogleMobileAds, backend::AdType::appOpenAd, id);
}

}  // namespace

AdmobAppOpen::AdmobAppOpen(std::string adUnitId)
    : _adUnitId(std::move(adUnitId)), self_(std::make_shared<AdmobAppOpen*>(this)) {}

// The pointer behind self_ is cleared first, so an event raised by the Destroy calls below finds
// no object and cannot call back into one that is half gone.
AdmobAppOpen::~AdmobAppOpen() {
    *self_ = nullptr;
    DestroyAd();
    if (_showingAd) _showingAd->Destroy();
}

bool AdmobAppOpen::CanShow() { return engine::Prefs::get().getInt(plfCanShow, 1) == 1; }

void AdmobAppOpen::SetCanShow(bool canShow) {
    auto& prefs = engine::Prefs::get();
    prefs.setInt(plfCanShow, canShow ? 1 : 0);
    prefs.save();
}

// Preloading is off until 1 is stored, whereas showing is allowed by default.
bool AdmobAppOpen::CanPreload() { return engine::Prefs::get().getInt(_playPrefCanPreloadAOA, 0) == 1; }

void AdmobAppOpen::SetCanPreload(bool preload) { engine::Prefs::get().setInt(_playPrefCanPreloadAOA, preload ? 1 : 0); }

bool AdmobAppOpen::IsReady() { return _appOpenAd && _appOpenAd->CanShowAd(); }

// Drops the given reference, but destroys the ad only if it is not the one on screen; that one is
// left to the closed handler or the destructor.
void AdmobAppOpen::Release(platform::AdmobAdPtr& ad) {
    if (ad && ad != _showingAd) ad->Destroy();
    ad.reset();
}

void AdmobAppOpen::DestroyAd() {
    if (!_appOpenAd) return;
    engine::log("Destroying app open ad.");
    Release(_appOpenAd);
}

void AdmobAppOpen::LoadAd() {
    if (_isLoading || IsReady()) return;
    if (_adUnitId.empty()) {
        engine::logError("_adUnitId is Empty. Please call SetAdUnitId");
        return;
    }
    engine::log("AppOpen: Start Load");
    // Set before Load because the callback clears it: if the callback ran inside Load, setting it
    // afterwards would block later loads.
    _isLoading = true;
    track(backend::TavriAdTracking::LoadAd, _adUnitId);
    DestroyAd();
    std::weak_ptr<AdmobAppOpen*> weak = self_;
    platform::MobileAds::get().Load(platform::AdmobFormat::AppOpen, _adUnitId,
                                    [weak](platform::AdmobAdPtr ad, const platform::AdError* error) {
                                        auto p = weak.lock();
                                        if (!p || !*p) return;
                                        auto& self = **p;
                                        // Cleared for success and failure alike, so a later LoadAd
                                        // can try again. A failed load is not repeated from here;
                                        // the next attempt comes from another call, such as ShowAd
                                        // with no ad ready.
                                        self._isLoading = false;
                                        if (!ad || error) {
                                            engine::log("AppOpen: Load failed");
                                            track(backend::TavriAdTracking::OnAdLoadFailed, self._adUnitId);
                                            if (error)
                                                engine::logError("AppOpen: ad failed to load an ad with error : " +
                                                                 error->GetMessage());
                                            else
                                                engine::logError(
                                                    "Unexpected error: App open ad load event fired with  null ad and "
                                                    "null error.");
                                            return;
                                        }
                                        engine::log("AppOpen: Load Success");
                                        track(backend::TavriAdTracking::OnAdLoaded, self._adUnitId);
                                        self.Subscribe(ad);
                                        const auto* info = ad->GetResponseInfo();
                                        engine::log("App open ad loaded with response : " +
                                                    (info ? info->ToString() : std::string("null")));
                                        self._appOpenAd = std::move(ad);
                                    });
}

void AdmobAppOpen::Subscribe(const platform::AdmobAdPtr& ad) {
    std::weak_ptr<AdmobAppOpen*> weak = self_;
    auto self = [weak]() -> AdmobAppOpen* {
        auto p = weak.lock();
        return p ? *p : nullptr;
    };
    // Used only to compare addresses. Capturing the owning pointer in the ad's own handlers would
    // let the ad keep itself alive.
    platform::AdmobAd* raw = ad.get();
    ad->OnAdPaid.add([self](const platform::AdValue& value) {
        if (auto* s = self()) {
            if (s->OnAdPaid) s->OnAdPaid(value);
            // Looked up again because the callback may have destroyed this object. The load may
            // start while the paid ad is still on screen, and Release then only lets go of it.
            if ((s = self())) s->LoadAd();
        }
    });
    ad->OnAdImpressionRecorded.add([self] {
        if (auto* s = self(); s && s->OnAdImpressionRecorded) s->OnAdImpressionRecorded();
    });
    ad->OnAdClicked.add([self] {
        if (auto* s = self(); s && s->OnAdClicked) s->OnAdClicked();
    });
    ad->OnAdFullScreenContentOpened.add([self] {
        if (auto* s = self(); s && s->OnAdFullScreenContentOpened) s->OnAdFullScreenContentOpened();
    });
    ad->OnAdFullScreenContentClosed.add([self, raw] {
        auto* s = self();
        if (!s) return;
        // Only the ad that raised the event may end the show, so a late event from an older ad
        // leaves a newer one alone.
        if (s->_showingAd.get() == raw) {
            s->_showingAd->Destroy();
            s->_showingAd.reset();
        }
        if (s->OnAdFullScreenContentClosed) s->OnAdFullScreenContentClosed();
    });
    ad->OnAdFullScreenContentFailed.add([self, raw](const platform::AdError& error) {
        auto* s = self();
        if (!s) return;
        if (s->_showingAd.get() == raw) s->_showingAd.reset();
        if (s->OnAdFullScreenContentFailed) s->OnAdFullScreenContentFailed(error);
        if ((s = self())) s->LoadAd();
    });
}

// Runs the finish callback on every path before returning; after a successful Show it does not
// wait for the ad to close. The result is true only if Show was called and did not throw. With no
// ad ready, the call also requests one for next time.
bool AdmobAppOpen::ShowAd(AdCallback executeFinishCallBack) {
    if (!CanShow()) {
        if (executeFinishCallBack) executeFinishCallBack();
        return false;
    }
    if (IsReady()) {
        bool shown = true;
        try {
            // Assigned before Show, so events raised during that call already find the ad marked
            // as showing.
            _showingAd = _appOpenAd;
            _appOpenAd->Show();
        } catch (const std::exception& e) {
            engine::logWarning(std::string("AppOpen: show failed: ") + e.what());
            _showingAd.reset();
            shown = false;
        }
        if (executeFinishCallBack) executeFinishCallBack();
        return shown;
    }
    if (executeFinishCallBack) executeFinishCallBack();
    LoadAd();
    return false;
}

}  // namespace game
