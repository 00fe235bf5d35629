/*
 * Decides which ad slot to load or show and reports the outcome, leaving storage, network and
 * views to the view interface. A load resets the slot, asks the service for a campaign and takes
 * its items one by one as their media reach the disk, saving the store after each. A show takes a
 * copy of the slot's ad, raises the opened event, has the view spawned and then loads the slot
 * again. Failures go both to this object's events and to the shared ad-failure event.
 */
#include "ads/inhouse/AdInhousePresenter.h"

#include <stdexcept>

#include "ads/inhouse/TavriAdManagerTracking.h"
#include "engine/Log.h"

namespace game {

using backend::TavriAds;
using backend::TavriAdsData;
using backend::TavriAdsType;

AdInhousePresenter::AdInhousePresenter(IAdInhouseView& view, AdInhouseModel& model) : view_(view), model_(model) {}

AdInhousePresenter::~AdInhousePresenter() { *alive_ = false; }

TavriAdsType AdInhousePresenter::VideoType() {
    return backend::TavriAdsStore::IsLandScape() ? TavriAdsType::VideoAdLandscape : TavriAdsType::VideoAdPortrait;
}

TavriAdsType AdInhousePresenter::InterstitialType() {
    return backend::TavriAdsStore::IsLandScape() ? TavriAdsType::AdFullLandscape : TavriAdsType::AdFullPortrait;
}

// Text that cannot be read is logged and the store stays as it was; the next item taken saves over
// the bad text.
void AdInhousePresenter::Initialize() {
    const std::string text = view_.LoadTavriAdsData();
    if (text.empty()) return;
    try {
        model_.LoadData(text);
    } catch (const std::exception& e) {
        engine::logError(std::string("Error loading InHouse Ad data: ") + e.what());
    }
}

// Readiness needs the network as well as a stored ad, so a downloaded ad counts as not ready while
// offline. The show methods below do not ask for the network themselves.
bool AdInhousePresenter::IsVideoRewardAdsReady() { return view_.IsNetworkEnabled() && model_.GetVideoAd().has_value(); }
bool AdInhousePresenter::IsInterstitialAdsReady() { return view_.IsNetworkEnabled() && model_.GetInterstitialAd().has_value(); }
bool AdInhousePresenter::IsBannerAdsReady() { return view_.IsNetworkEnabled() && model_.store().GetBannerAd().has_value(); }

void AdInhousePresenter::LoadRewardedVideo() { LoadAds(VideoType()); }
void AdInhousePresenter::LoadInterstitial() { LoadAds(InterstitialType()); }

// One campaign's downloads, a few at a time; every callback shares this one copy of it.
struct AdInhousePresenter::Downloads {
    // Download holds references into this list, so it must not change size once downloading has
    // begun.
    backend::Campaign campaign;
    // Index of the first item not yet looked at; it only grows, so a failed item is not tried
    // again.
    size_t next = 0;
    // Downloads started and not yet answered, from 0 to kParallelDownloads.
    int running = 0;
    // True while the loop in Download runs, to keep an immediate answer from entering it again.
    bool pumping = false;
};

void AdInhousePresenter::LoadAds(TavriAdsType type) {
    model_.ResetAds(static_cast<int>(type));
    // The weak pointer expires with the presenter, so a late answer returns before it touches the
    // captured this.
    std::weak_ptr<bool> alive = alive_;
    TavriAds::LoadAds(type, [this, alive](const backend::Campaign& campaign) {
        if (alive.expired()) return;
        auto downloads = std::make_shared<Downloads>();
        downloads->campaign = campaign;
        auto& ads = downloads->campaign.ads;
        // A campaign of 25 items keeps its first 20. The cut comes before Download, while nothing
        // refers to the items yet.
        if (ads.size() > kMaxCampaignItems) {
            engine::logWarning("[AdInhouse] a campaign of " + std::to_string(ads.size()) + " items: the first " +
                               std::to_string(kMaxCampaignItems) + " are used");
            ads.resize(kMaxCampaignItems);
            ads.shrink_to_fit();
        }
        Download(downloads);
    });
}

// Starts items until two are running or none are left, and is called again by each answer. With
// five uncached items it starts 0 and 1 and returns; the first answer lowers running to 1 and the
// next call starts item 2. The shared state lives as long as a pending callback holds it.
void AdInhousePresenter::Download(const std::shared_ptr<Downloads>& d) {
    if (d->pumping) return;  // a download that ended at once; the loop below goes on
    d->pumping = true;
    while (d->running < kParallelDownloads && d->next < d->campaign.ads.size()) {
        const auto& item = d->campaign.ads[d->next++];
        // Media already on disk are taken at once and use up no download place.
        if (item.IsAdsAvaiable(model_.AdsFolderPath())) {
            TakeItem(d->campaign, item);
            continue;
        }
        ++d->running;
        std::weak_ptr<bool> alive = alive_;
        view_.StartCoroutineDownload(item, model_.AdsFolderPath(), [this, alive, d](const backend::AdsItem& done, bool ok) {
            if (alive.expired()) return;
            // The place is freed before Download is called, or the loop would still see the limit
            // reached and start nothing. During an immediate answer that call returns at once, and
            // the outer loop reads the lowered count.
            --d->running;
            if (ok) TakeItem(d->campaign, done);
            Download(d);
        });
    }
    d->pumping = false;
}

// Saving after each item keeps the finished ones listed if the game closes midway through a
// campaign.
void AdInhousePresenter::TakeItem(const backend::Campaign& campaign, const backend::AdsItem& item) {
    model_.UpdateAdsData(campaign, item);
    SaveData();
}

void AdInhousePresenter::SaveData() { view_.SaveTavriAdsData(model_.SerializeData()); }

bool AdInhousePresenter::ShowVideoAds(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail) {
    return ShowVideoAds(VideoType(), std::move(onUserEarnedReward), std::move(onAdClosed), std::move(onShowFail));
}

bool AdInhousePresenter::ShowVideoAds(TavriAdsType type, AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail) {
    // Capturing by reference and moving the reward callback work because ShowAd runs this lambda
    // before it returns, and at most once. The closed callback is wrapped so the view can call it
    // even when the caller gave none.
    return ShowAd(type, std::move(onShowFail), &TavriAdManagerTracking::InhouseRewardVideoEx, [&](const backend::TavriAdsData& ad) {
        view_.SpawnVideoAds(ad, std::move(onUserEarnedReward), [onAdClosed] {
            if (onAdClosed) onAdClosed();
        });
    });
}

bool AdInhousePresenter::ShowInterstitial(AdsCallback onAdClosed, AdsCallback onShowFail) {
    return ShowInterstitial(InterstitialType(), std::move(onAdClosed), std::move(onShowFail));
}

bool AdInhousePresenter::ShowInterstitial(TavriAdsType type, AdsCallback onAdClosed, AdsCallback onShowFail) {
    return ShowAd(type, std::move(onShowFail), &TavriAdManagerTracking::InhouseInterstitialEx, [&](const backend::TavriAdsData& ad) {
        view_.SpawnInterstitial(ad, [onAdClosed] {
            if (onAdClosed) onAdClosed();
        });
    });
}

// Shared by videos and interstitials, which differ in the spawn step and the failure counter. An
// empty slot raises the load failure; an exception while showing raises the open failure. Both
// then call onShowFail and return false.
bool AdInhousePresenter::ShowAd(TavriAdsType type, AdsCallback onShowFail, void (*countFailure)(),
                                const std::function<void(const backend::TavriAdsData&)>& spawn) {
    auto ad = model_.GetAdsData(static_cast<int>(type));
    if (!ad) {
        ReportLoadFailed(type);
        if (onShowFail) onShowFail();
        return false;
    }
    try {
        OnAdOpenedEvent.invoke(*ad);
        spawn(*ad);
        TavriAds::ActionAds(backend::ActionAdsData::AdsActionType::Show, ad->type, ad->id);
        // Refills the slot for the next show. The shown ad is a separate copy, so resetting the
        // slot does not touch it.
        LoadAds(type);
        return true;
    } catch (const std::exception& e) {
        countFailure();
        ReportShowFailed(ad, e);
        if (onShowFail) onShowFail();
        return false;
    }
}

// Serves the small slots, banner and square included. It spawns no view: it reports the show and
// reloads the slot, and the caller draws the ad.
bool AdInhousePresenter::ShowIconAd(TavriAdsType type) {
    auto ad = model_.GetAdsData(static_cast<int>(type));
    if (!ad) {
        ReportLoadFailed(type);
        return false;
    }
    try {
        OnAdOpenedEvent.invoke(*ad);
        TavriAds::ActionAds(backend::ActionAdsData::AdsActionType::Show, ad->type, ad->id);
        LoadAds(type);
        return true;
    } catch (const std::exception& e) {
        TavriAdManagerTracking::InhouseIconEx();
        ReportShowFailed(ad, e);
        return false;
    }
}

std::optional<TavriAdsData> AdInhousePresenter::GetAdsData(TavriAdsType type) { return model_.GetAdsData(static_cast<int>(type)); }

void AdInhousePresenter::RaiseAdFailed(TavriAdsType type, const std::exception& error) { AdsEvents::RaiseAdFailed(kModuleName, type, error); }

void AdInhousePresenter::ReportLoadFailed(TavriAdsType type) {
    // The error lives for this call alone, so listeners must copy what they want to keep.
    std::runtime_error error("Load Ad " + backend::TavriAdsTypeName(type) + " failed");
    OnAdLoadFailEvent.invoke(error);
    RaiseAdFailed(type, error);
}

void AdInhousePresenter::ReportShowFailed(const std::optional<TavriAdsData>& ad, const std::exception& error) {
    if (ad) OnAdOpenFailEvent.invoke(*ad, error);
    RaiseAdFailed(ad ? ad->type : TavriAdsType::VideoAdPortrait, error);
}

// The settings are stored first so that the cleanup uses the new file limit. First loads are then
// requested just for slots without an ad, and not at all unless the service enables them.
void AdInhousePresenter::HandleConfigLoaded(const TavriAds::AdsConfig& config) {
    model_.UpdateConfig(config);
    view_.RemoveOldFiles(model_.AdsFolderPath(), model_.FileLimitCount());
    if (!model_.EnableFirstRequestAds()) return;
    if (!model_.GetIconAd()) LoadAds(TavriAdsType::Icon);
    if (!model_.GetInterstitialAd()) LoadAds(TavriAdsType::AdFullPortrait);
    if (!model_.GetVideoAd()) LoadAds(TavriAdsType::VideoAdPortrait);
}

}  // namespace game
