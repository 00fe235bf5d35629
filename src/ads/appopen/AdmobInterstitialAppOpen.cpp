/*
 * Loads several interstitial units side by side and shows the first ready one in the configured
 * order. LoadAd fills one slot per unit in _interstitialByUnitId and Subscribe connects each
 * arriving ad to the callbacks. ShowAd marks the chosen ad in showing_ and _activeShowAdUnitId and
 * parks the finish callback, which EndShow runs when the ad closes or fails. No path here loads a
 * replacement after a show, so the unit stays empty until LoadAd is called again. SDK callbacks go
 * through self_ and do nothing once the object is gone.
 */
#include "ads/appopen/AdmobInterstitialAppOpen.h"

#include <algorithm>

#include "backend/ads/TavriAdTracking.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

void track(void (*report)(backend::AdPlatform, backend::AdType, const std::string&), const std::string& id) {
    report(backend::AdPlatform::GoogleMobileAds, backend::AdType::interstitial, id);
}

// The separator is added only once the output has text: "a" and "b" with ", " give "a, b", and an
// empty list gives an empty string.
std::string joined(const std::vector<std::string>& ids, const char* separator) {
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : separator) + id;
    return out;
}

std::string tagged(const std::string& text) { return std::string(AdmobInterstitialAppOpen::LogTag) + " " + text; }

}  // namespace

AdmobInterstitialAppOpen::AdmobInterstitialAppOpen(const std::vector<std::string>& adUnitIds)
    : self_(std::make_shared<AdmobInterstitialAppOpen*>(this)) {
    // Empty and repeated ids are dropped and the first position counts: a, "", b, a becomes a, b.
    // This gives each unit one request per LoadAd pass.
    for (const auto& id : adUnitIds)
        if (!id.empty() && std::find(_adUnitIds.begin(), _adUnitIds.end(), id) == _adUnitIds.end()) _adUnitIds.push_back(id);
    if (!_adUnitIds.empty())
        engine::log(std::string(LogTag) + " Waterfall order (" + std::to_string(_adUnitIds.size()) +
                    "): " + joined(_adUnitIds, " \u2192 "));
}

AdmobInterstitialAppOpen::AdmobInterstitialAppOpen(const std::string& adUnitId)
    : AdmobInterstitialAppOpen(adUnitId.empty() ? std::vector<std::string>{} : std::vector<std::string>{adUnitId}) {}

// Clearing the pointer behind self_ comes first, so events raised while the ads are destroyed find
// no object and no callback runs.
AdmobInterstitialAppOpen::~AdmobInterstitialAppOpen() {
    *self_ = nullptr;
    for (auto& [id, ad] : _interstitialByUnitId)
        if (ad) ad->Destroy();
    if (showing_) showing_->Destroy();
}

bool AdmobInterstitialAppOpen::CanShow() { return engine::Prefs::get().getInt(plfCanShow, 1) == 1; }

void AdmobInterstitialAppOpen::SetCanShow(bool canShow) {
    auto& prefs = engine::Prefs::get();
    prefs.setInt(plfCanShow, canShow ? 1 : 0);
    prefs.save();
}

bool AdmobInterstitialAppOpen::CanPreload() { return engine::Prefs::get().getInt(_playPrefCanPreloadAOA, 0) == 1; }

void AdmobInterstitialAppOpen::SetCanPreload(bool preload) {
    engine::Prefs::get().setInt(_playPrefCanPreloadAOA, preload ? 1 : 0);
}

// Lists the units that hold a slot, whether or not their ad can still be shown, and in the map's
// sorted order.
std::string AdmobInterstitialAppOpen::LoadedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [id, ad] : _interstitialByUnitId) keys.push_back(id);
    return joined(keys, ", ");
}

std::optional<std::string> AdmobInterstitialAppOpen::GetFirstReadyAdUnitId() const {
    // Walks the id list rather than the map, because the map sorts its keys. With the order b, a
    // and both ready, b is chosen although a comes first in the map.
    for (const auto& id : _adUnitIds)
        if (auto it = _interstitialByUnitId.find(id); it != _interstitialByUnitId.end() && it->second && it->second->CanShowAd())
            return id;
    return std::nullopt;
}

// Prefers the ad of the running show and falls back to the first ready one. The pointer does not
// own the ad, so it must not be kept past the ad's end.
const platform::AdmobAd* AdmobInterstitialAppOpen::GetInterstitialAd() const {
    if (_activeShowAdUnitId) {
        if (showing_) return showing_.get();
        if (auto it = _interstitialByUnitId.find(*_activeShowAdUnitId); it != _interstitialByUnitId.end()) return it->second.get();
    }
    if (auto ready = GetFirstReadyAdUnitId()) return _interstitialByUnitId.at(*ready).get();
    return nullptr;
}

void AdmobInterstitialAppOpen::LoadAd() {
    if (_adUnitIds.empty()) {
        engine::logError("[InterAppOpen] no ad unit ids. Configure InterOpen* in Tavri or legacy InterAppOpen.");
        return;
    }
    engine::log(std::string(LogTag) + " LoadAd start waterfall=[" + joined(_adUnitIds, ", ") + "]");
    for (const auto& id : _adUnitIds) {
        if (id.empty()) continue;
        if (auto it = _interstitialByUnitId.find(id); it != _interstitialByUnitId.end()) {
            if (it->second && it->second->CanShowAd()) {
                engine::log(tagged("Load skip (already ready) id=" + id));
                continue;
            }
            engine::log(tagged("Load replace stale instance id=" + id));
            // A unit whose ad is on screen can be reloaded: the slot lets go of the ad, and
            // showing_ keeps it alive until EndShow.
            if (it->second && it->second != showing_) it->second->Destroy();
            _interstitialByUnitId.erase(it);
        }
        track(backend::TavriAdTracking::LoadAd, id);
        engine::log(tagged("Load request id=" + id));
        std::weak_ptr<AdmobInterstitialAppOpen*> weak = self_;
        platform::MobileAds::get().Load(platform::AdmobFormat::Interstitial, id,
                                        [weak, id](platform::AdmobAdPtr ad, const platform::AdError* error) {
                                            auto p = weak.lock();
                                            if (!p || !*p) return;
                                            auto& self = **p;
                                            if (!ad || error) {
                                                engine::logWarning(tagged("Load failed id=" + id + " msg=" +
                                                                          (error ? error->GetMessage() : "no ad")));
                                                track(backend::TavriAdTracking::OnAdLoadFailed, id);
                                                return;
                                            }
                                            track(backend::TavriAdTracking::OnAdLoaded, id);
                                            engine::log(tagged("Load success id=" + id));
                                            // No loading flag is kept, so two requests for one
                                            // unit may overlap. The later answer takes the slot
                                            // and destroys the earlier ad unless that one is
                                            // showing.
                                            auto& slot = self._interstitialByUnitId[id];
                                            if (slot && slot != self.showing_) slot->Destroy();
                                            slot = ad;
                                            self.Subscribe(id, ad);
                                        });
    }
}

void AdmobInterstitialAppOpen::Subscribe(const std::string& id, const platform::AdmobAdPtr& ad) {
    std::weak_ptr<AdmobInterstitialAppOpen*> weak = self_;
    auto self = [weak]() -> AdmobInterstitialAppOpen* {
        auto p = weak.lock();
        return p ? *p : nullptr;
    };
    platform::AdmobAd* raw = ad.get();
    ad->OnAdPaid.add([self, id](const platform::AdValue& value) {
        auto* s = self();
        if (!s) return;
        // The value arrives in millionths of the currency unit: 1250000 becomes 1.25.
        double revenue = static_cast<double>(static_cast<float>(value.Value) / 1000000.0f);
        backend::TavriAdTracking::OnAdRevenuePaid(backend::AdPlatform::GoogleMobileAds, backend::AdType::interstitial, id,
                                                  revenue);
        if (s->_onAdPaidWithUnit) s->_onAdPaidWithUnit(id, value);
        // The object is looked up before each callback, since the previous one may have destroyed
        // it.
        if ((s = self()) && s->onAdPaid_) s->onAdPaid_(value);
    });
    ad->OnAdImpressionRecorded.add([self, id] {
        auto* s = self();
        if (s && s->_onAdImpressionRecordedWithUnit) s->_onAdImpressionRecordedWithUnit(id);
        if ((s = self()) && s->onAdImpressionRecorded_) s->onAdImpressionRecorded_();
    });
    ad->OnAdClicked.add([self, id] {
        auto* s = self();
        if (s && s->_onAdClickedWithUnit) s->_onAdClickedWithUnit(id);
        if ((s = self()) && s->onAdClicked_) s->onAdClicked_();
    });
    ad->OnAdFullScreenContentOpened.add([self, id] {
        if (!self()) return;
        track(backend::TavriAdTracking::OnAdShowSuccess, id);
        auto* s = self();
        if (s && s->_onAdFullScreenContentOpenedWithUnit) s->_onAdFullScreenContentOpenedWithUnit(id);
        if ((s = self()) && s->onAdOpened_) s->onAdOpened_();
    });
    ad->OnAdFullScreenContentClosed.add([self, id, raw] {
        auto* s = self();
        if (!s) return;
        track(backend::TavriAdTracking::OnAdHidden, id);
        // The show is ended before the closed callbacks run, so they see cleared state and the
        // finish callback has already been called. The failed handler keeps the same order.
        s->EndShow(id, raw);
        if ((s = self()) && s->_onAdFullScreenContentClosedWithUnit) s->_onAdFullScreenContentClosedWithUnit(id);
        if ((s = self()) && s->onAdClosedPlain_) s->onAdClosedPlain_();
    });
    ad->OnAdFullScreenContentFailed.add([self, id, raw](const platform::AdError& error) {
        auto* s = self();
        if (!s) return;
        track(backend::TavriAdTracking::OnAdShowFailed, id);
        s->EndShow(id, raw);
        if ((s = self()) && s->_onAdFullScreenContentFailedWithUnit) s->_onAdFullScreenContentFailedWithUnit(id, error);
        if ((s = self()) && s->onAdFailed_) s->onAdFailed_(error);
    });
}

// Clears the state of a finished show, then runs the parked finish callback. It serves both the
// closed and the failed event.
void AdmobInterstitialAppOpen::EndShow(const std::string& id, platform::AdmobAd* ad) {
    // The address is compared as well as the id, because a load during the show may have put a
    // newer ad in this slot, and that one must survive.
    if (auto it = _interstitialByUnitId.find(id); it != _interstitialByUnitId.end() && it->second.get() == ad) {
        it->second->Destroy();
        _interstitialByUnitId.erase(it);
    }
    if (showing_.get() == ad) {
        showing_->Destroy();
        showing_.reset();
    }
    if (_activeShowAdUnitId && *_activeShowAdUnitId == id) _activeShowAdUnitId.reset();
    // Moved to a local before the call: the callback may start another show, which parks its own
    // callback in _onAdClosed, or may destroy this object. No member is touched afterwards.
    auto pending = std::move(_onAdClosed);
    _onAdClosed = nullptr;
    if (pending) {
        // An exception is stopped here so that the event handler can go on to its remaining
        // callbacks.
        try {
            pending();
        } catch (const std::exception& e) {
            engine::logError(tagged(std::string("finish callback failed: ") + e.what()));
        }
    }
}

// On false the finish callback has already run; on true it waits for EndShow. CanShow is not
// consulted, so a caller that wants the stored switch respected must check it first.
bool AdmobInterstitialAppOpen::ShowAd(AdCallback executeFinishCallBack) {
    auto id = GetFirstReadyAdUnitId();
    if (!id) {
        std::vector<std::string> ids = _adUnitIds;
        engine::logWarning(tagged("Show skipped (no ready ad). waterfall=[" + joined(ids, ", ") + "] loadedKeys=[" +
                                  LoadedKeys() + "]"));
        if (executeFinishCallBack) executeFinishCallBack();
        return false;
    }
    // This copy keeps the ad alive through Show even if an event raised meanwhile empties its
    // slot.
    auto ad = _interstitialByUnitId.at(*id);
    _activeShowAdUnitId = *id;
    // The callback and showing_ are set before Show, so that an event raised inside it finds them
    // in place.
    _onAdClosed = std::move(executeFinishCallBack);
    showing_ = ad;
    engine::log(tagged("Show id=" + *id + " (first ready in waterfall order)"));
    track(backend::TavriAdTracking::OnAdShow, *id);
    try {
        ad->Show();
    } catch (const std::exception& e) {
        engine::logError(tagged(std::string("Show exception: ") + e.what()));
        engine::logWarning(tagged("Show exception id=" + *id));
        // The show state is undone before the callback runs, leaving it free to call ShowAd again.
        // The ad itself stays in its slot.
        _activeShowAdUnitId.reset();
        showing_.reset();
        auto callback = std::move(_onAdClosed);
        _onAdClosed = nullptr;
        if (callback) callback();
        return false;
    }
    return true;
}

// Empties the slots but spares the ad on screen. showing_ and the parked finish callback are kept,
// so EndShow can still complete that show.
void AdmobInterstitialAppOpen::DestroyAd() {
    for (auto& [id, ad] : _interstitialByUnitId) {
        engine::log(tagged("Destroy id=" + id));
        if (ad && ad != showing_) ad->Destroy();
    }
    _interstitialByUnitId.clear();
    _activeShowAdUnitId.reset();
}

}  // namespace game
