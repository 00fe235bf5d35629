/*
 * Ties the ad presenter to the engine: it builds the model and presenter on first use, relays the
 * presenter's events to its own, and does the storage, download and view work the presenter asks
 * for. Once the stored ads are read, a login fetches the service's settings, which may start loads
 * that come back here as downloads. Calls from the game's router go straight to the presenter,
 * while clicks and closes from a spawned view return through this object. Callbacks that can
 * outlive it hold a weak reference and do nothing once it is gone.
 */
#include "ads/inhouse/AdInhouseController.h"

#include <filesystem>

#include "ads/inhouse/InhouseMediaCheck.h"
#include "ads/inhouse/TavriInterstitialAds.h"
#include "ads/inhouse/TavriVideoAds.h"
#include "backend/TavriClient.h"
#include "engine/storage/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/device/Links.h"
#include "engine/Log.h"
#include "engine/device/Network.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/WebRequest.h"

namespace game {

namespace fs = std::filesystem;
using backend::TavriAdsData;
using backend::TavriAdsType;

AdInhouseController::~AdInhouseController() = default;

// Builds the pair once, so whichever caller comes first gets a working presenter, even before
// start(). The model gets no save callback, because the presenter writes the store itself after
// each item it takes.
AdInhousePresenter& AdInhouseController::GetPresenter() {
    if (presenter_) return *presenter_;
    model_ = std::make_unique<AdInhouseModel>(engine::Paths::get().dataDir());
    presenter_ = std::make_unique<AdInhousePresenter>(*this, *model_);
    presenter_->OnAdClickEvent.add([this](const TavriAdsData& ad) { OnAdClickEvent.invoke(ad); });
    presenter_->OnAdOpenedEvent.add([this](const TavriAdsData& ad) { OnAdOpenedEvent.invoke(ad); });
    presenter_->OnAdCloseEvent.add([this](const TavriAdsData& ad) { OnAdCloseEvent.invoke(ad); });
    presenter_->OnAdOpenFailEvent.add([this](const TavriAdsData& ad, const std::exception& e) { OnAdOpenFailEvent.invoke(ad, e); });
    presenter_->OnAdLoadFailEvent.add([this](const std::exception& e) { OnAdLoadFailEvent.invoke(e); });
    return *presenter_;
}

// A duplicate instance leaves at once, so the store is read and the login heard by one controller.
// Stored ads are read before settings are asked for, since the settings' handler looks at which
// slots already hold an ad.
void AdInhouseController::start() {
    if (Instance() != this) return;
    GetPresenter().Initialize();
    auto* client = backend::TavriClient::GetInstance();
    if (!client) return;
    engine::Weak<AdInhouseController> self(this);
    loginListener_ = client->OnLoginSuccess.connect([self] {
        if (auto* c = self.get()) c->GetConfig();
    });
    // A login that happened before the listener was connected sends no signal here, so it is
    // picked up by asking.
    if (client->IsLoggedIn()) GetConfig();
}

void AdInhouseController::GetConfig() {
    engine::Weak<AdInhouseController> self(this);
    backend::TavriAds::GetConfig([self](const backend::TavriAds::AdsConfig& config) {
        if (auto* c = self.get()) c->GetPresenter().HandleConfigLoaded(config);
    });
}

void AdInhouseController::LoadRewardedVideo() { GetPresenter().LoadRewardedVideo(); }
bool AdInhouseController::IsVideoRewardAdsReady() { return GetPresenter().IsVideoRewardAdsReady(); }
// The presenter's bool result is dropped; a caller of this interface learns of a failure through
// onShowFail.
void AdInhouseController::ShowVideoAds(AdCallback onUserEarnedReward, AdCallback onAdClosed, AdCallback onShowFail) {
    GetPresenter().ShowVideoAds(std::move(onUserEarnedReward), std::move(onAdClosed), std::move(onShowFail));
}
bool AdInhouseController::IsInterstitialAdsReady() { return GetPresenter().IsInterstitialAdsReady(); }
void AdInhouseController::LoadInterstitial() { GetPresenter().LoadInterstitial(); }
void AdInhouseController::ShowInterstitial(AdCallback onAdClosed, AdCallback onShowFail) {
    GetPresenter().ShowInterstitial(std::move(onAdClosed), std::move(onShowFail));
}

// Exceptions stop here because the presenter saves from inside its download loop: one that escaped
// would leave that loop marked as running, and the campaign's remaining items would never start.
// The ad stays in the model's store in memory.
void AdInhouseController::SaveTavriAdsData(const std::string& text) {
    try {
        engine::Prefs::get().setString(keyData, text);
        engine::Prefs::get().save();
    } catch (const std::exception&) {
    }
}

std::string AdInhouseController::LoadTavriAdsData() { return engine::Prefs::get().getString(keyData, ""); }

// Refusals found before the request is sent call onDone before this method returns, so the caller
// must cope with an answer in the middle of its own call.
void AdInhouseController::StartCoroutineDownload(const backend::AdsItem& item, const std::string& folder,
                                                 std::function<void(const backend::AdsItem&, bool downloaded)> onDone) {
    auto done = [onDone](const backend::AdsItem& i, bool ok) {
        if (onDone) onDone(i, ok);
    };
    if (!backend::IsTavriAdsSlot(item.type)) return done(item, false);
    if (!engine::namesServer(item.url)) {
        engine::logError("[AdInhouse] Download refused: \"" + item.url + "\" is no web address");
        return done(item, false);
    }
    engine::WebRequest request;
    request.url = item.url;
    request.timeoutSeconds = InhouseMediaCheck::kDownloadTimeoutSeconds;
    // The body limit depends on the slot, which is why unknown slot types are turned away above.
    request.maxBodyBytes = InhouseMediaCheck::MaxBytes(item.type);
    engine::Weak<AdInhouseController> self(this);
    engine::Http::get().send(std::move(request), [self, item, folder, done](engine::WebResponse response) {
        // With the controller gone onDone is not called at all, as the presenter it would report
        // to is gone too.
        if (!self.get()) return;
        if (response.transportError()) {
            engine::logError(response.error);
            return done(item, false);
        }
        if (std::string why = InhouseMediaCheck::Refusal(item.type, response); !why.empty()) {
            engine::logError("[AdInhouse] Download of " + item.url + " refused: " + why);
            return done(item, false);
        }
        std::error_code ec;
        fs::create_directories(folder, ec);
        // An existing folder is no error for create_directories. The item counts as downloaded
        // when both the folder and the write succeeded, so a full disk is reported as a failed
        // download.
        const bool kept = !ec && engine::AtomicFile::write((fs::path(folder) / item.CacheFileName()).string(), response.body);
        done(item, kept);
    });
}

// Clears the folder as a whole instead of trimming it: with a limit of 30, 29 files all stay and
// 30 are all removed. Subfolders are neither counted nor removed, and a file that cannot be
// deleted is skipped.
void AdInhouseController::RemoveOldFiles(const std::string& folder, int limit) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    if (files.empty() || static_cast<long>(files.size()) < limit) return;
    for (const auto& f : files) fs::remove(f, ec);
}

bool AdInhouseController::IsNetworkEnabled() { return engine::Network::get().reachable(); }

engine::GameObject* AdInhouseController::ViewParent() const { return viewLayer_ ? viewLayer_->Layer() : nullptr; }

// The reward and closed callbacks go to the view as they are, while its click and close reports
// pass through this controller to reach the event listeners. Any type but VideoAdLandscape gets
// the vertical name.
void AdInhouseController::SpawnVideoAds(const TavriAdsData& ad, AdsCallback onUserEarnedReward, AdsCallback onAdClosed) {
    engine::Weak<AdInhouseController> self(this);
    const char* name = ad.type == TavriAdsType::VideoAdLandscape ? kLandscapeVideoName : kVerticalVideoName;
    TavriVideoAds::Spawn(
        ViewParent(), name, ad, std::move(onUserEarnedReward), std::move(onAdClosed),
        [self](const TavriAdsData& a) {
            if (auto* c = self.get()) c->OnClickAd(a);
        },
        [self](const TavriAdsData& a) {
            if (auto* c = self.get()) c->OnCLoseAd(a);
        });
}

void AdInhouseController::SpawnInterstitial(const TavriAdsData& ad, AdsCallback onAdClosed) {
    engine::Weak<AdInhouseController> self(this);
    const char* name = ad.type == TavriAdsType::AdFullLandscape ? kLandscapeInterstitialName : kVerticalInterstitialName;
    TavriInterstitialAds::Spawn(
        ViewParent(), name, ad, std::move(onAdClosed),
        [self](const TavriAdsData& a) {
            if (auto* c = self.get()) c->OnClickAd(a);
        },
        [self](const TavriAdsData& a) {
            if (auto* c = self.get()) c->OnCLoseAd(a);
        });
}

// The ad is copied out before ShowIconAd, which starts a new load and resets the slot. No view is
// spawned here: onOpenAd receives the ad to draw, or an empty optional when the slot has none.
void AdInhouseController::ShowSmall(TavriAdsType slot, const std::function<void(const std::optional<TavriAdsData>&)>& onOpenAd) {
    auto ad = GetPresenter().GetAdsData(slot);
    GetPresenter().ShowIconAd(slot);
    if (onOpenAd) onOpenAd(ad);
}

// The click is reported first, so it counts even when the link is then refused. Raising it on the
// presenter's event reaches this controller's own event too, through the relay set up in
// GetPresenter.
void AdInhouseController::OnClickAd(const TavriAdsData& ad) {
    GetPresenter().OnAdClickEvent.invoke(ad);
    if (!InhouseMediaCheck::IsOpenableInstallLink(ad.urlRedirect)) {
        engine::logWarning("[AdInhouse] Install link not opened: \"" + ad.urlRedirect + "\"");
        return;
    }
    engine::Links::get().open(ad.urlRedirect);
}

void AdInhouseController::OnCLoseAd(const TavriAdsData& ad) { GetPresenter().OnAdCloseEvent.invoke(ad); }

}  // namespace game
