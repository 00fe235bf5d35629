/*
 * Decides whether an ad may show, hands it to the first ready router and keeps a view counter per
 * ad name in a file. LoadAdsData fills the counters, settings and interstitial rules; CanShowAds
 * tests them and OnWatchAdsCompleted counts and saves. A rewarded ad switches the sound off, and
 * its close, its failure, a counted view or the controller's destruction gives it back. Rewarded
 * ads and interstitials stamp the same time, so an interstitial keeps its distance from either
 * kind.
 */
#include "ads/AdsController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cxxabi.h>
#include <filesystem>
#include <limits>
#include <memory>
#include <typeinfo>

#include "ads/AdsQuotaFile.h"
#include "ads/max/MaxAdsRouter.h"
#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/tables/LevelDataController.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/Utils.h"
#include "engine/storage/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/device/Network.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {

constexpr const char* kLog = "[AdsController] ";
constexpr const char* kRewarded = "rewarded";
constexpr const char* kInterstitial = "interstitial";
constexpr int kHeldSfxBit = 1;
constexpr int kHeldMusicBit = 2;
// The highest class that can still get interstitials: 2 passes, 3 is blocked.
constexpr int kMaxPlayerClassForInterstitials = 2;

// Whole units of a time left, at least 1, held within int (a stamp from the file may be any number).
int wholeAtLeastOne(double left) {
    // The clamp comes before the cast because casting a double outside int's range is undefined.
    // 59.9 gives 59, while 0.4 and -20 both give 1.
    return static_cast<int>(std::clamp(std::trunc(left), 1.0, static_cast<double>(std::numeric_limits<int>::max())));
}

std::string className(const IAdsInterface* router) {
    int status = 0;
    // Dereferencing gives the object's real class, not the interface. The pointer must not be
    // null, or typeid throws.
    const char* mangled = typeid(*router).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is freed here, after the copy into
    // name; freeing null does nothing.
    std::free(demangled);
    // Cuts the namespaces off, so a "max" in one of them does not count for IsMaxAdsController.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

double gameTime() { return engine::Engine::current().clocks().time; }

FirebaseServiceController* firebase() { return FirebaseServiceController::TryInstance(); }

}  // namespace

// ---- routers ----

void AdsController::onRegistered() {
    dataPath = engine::Paths::get().dataFile(kFileName);
    RegisterAdsControllers();
    adsFullTimestamp = kNoFullScreenAdYet;
    giveBackAudioOfKilledRun();
}

bool AdsController::IsMaxAdsController(const IAdsInterface* router) {
    if (!router) return false;
    if (dynamic_cast<const MaxAdsRouter*>(router)) return true;
    auto name = className(router);
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("max") != std::string::npos;
}

void AdsController::RegisterAdsControllers() {
    routers_.clear();
    auto add = [this](IAdsInterface* ads) {
        if (!ads) return;
        // maxAdsRouter may also sit under this object; without this check it would be listed
        // twice.
        for (const auto& r : routers_)
            if (r.ads == ads) return;
        // The weak owner and the raw interface pointer belong to one object. Test the owner before
        // each use of the pointer, since a router can be destroyed while it is listed.
        routers_.push_back(Router{dynamic_cast<engine::Component*>(ads), ads});
    };
    for (auto* ads : gameObject().getComponentsInChildren<IAdsInterface>(true)) add(ads);
    if (auto* max = maxAdsRouter.get()) add(dynamic_cast<IAdsInterface*>(max));
    // The stable sort keeps the found order inside each group: A, Max, B becomes Max, A, B. The
    // show methods take the first ready router, so this order is the priority.
    std::stable_sort(routers_.begin(), routers_.end(), [](const Router& a, const Router& b) {
        return IsMaxAdsController(a.ads) && !IsMaxAdsController(b.ads);
    });
}

std::vector<IAdsInterface*> AdsController::Routers() const {
    std::vector<IAdsInterface*> out;
    for (const auto& r : routers_)
        if (r.owner.get()) out.push_back(r.ads);
    return out;
}

// ---- the quota file ----

void AdsController::ResetData() {
    adsDataCollection = AdsDataCollection::FromSettings(adsSettings);
    SaveAdsData();
}

void AdsController::SaveAdsData() {
    if (unopenable_) return;  // a file that could not be opened is never written over
    if (engine::Engine::current().config().deferFileWrites) {
        // The writer is bound to one path, so a changed dataPath needs a new one.
        if (!writer_ || writer_->path() != dataPath)
            writer_ = std::make_unique<engine::BackgroundWriter>(dataPath, std::string(kLog) + "the quota file was not saved: ",
                                                                 engine::BackgroundWriter::kSaveWindow);
        // Encoding happens here, so the writer gets finished bytes and never reads the live
        // counters.
        writer_->write(AdsQuotaFile::Encode(adsDataCollection));
        return;
    }
    std::string error;
    if (!engine::AtomicFile::write(dataPath, AdsQuotaFile::Encode(adsDataCollection), &error))
        engine::logError(std::string(kLog) + "the quota file was not saved: " + error);
}

void AdsController::LoadAdsData() {
    bool legacy = false;
    // Cleared before anything else, because ResetData below saves through SaveAdsData, which does
    // nothing while the flag is set.
    unopenable_ = false;
    // Three outcomes: a missing file starts from zero and is written, unreadable contents are
    // logged and replaced, and a file that cannot be opened is left alone.
    if (engine::AtomicFile::missing(dataPath)) {
        ResetData();
    } else if (std::string error; auto bytes = engine::AtomicFile::read(dataPath, &error)) {
        try {
            auto read = AdsQuotaFile::Decode(*bytes);
            adsDataCollection = std::move(read.collection);
            legacy = read.legacy;
        } catch (const std::exception& e) {
            engine::logError(std::string(kLog) + "the quota file cannot be read: " + e.what());
            ResetData();
        }
    } else {
        // Not the contents' fault: the file stays as it is and this run counts in memory only.
        unopenable_ = true;
        engine::logError(std::string(kLog) + "the quota file cannot be opened: " + error +
                         "; it is left as it is and this run counts its views in memory only");
        adsDataCollection = AdsDataCollection::FromSettings(adsSettings);
    }
    // The class's settings replace the object's own only after the file is read, so a reset above
    // used the object's. Without the classes controller the object's settings stay in force.
    if (auto* classes = PlayerClassifyController::Required("AdsController")) {
        adsSettings = classes->GetAdsSettings().adsSettings;
        adsFullCondition = classes->GetAdsFullCondition();
    }
    adsDataCollection = AdsQuotaFile::Merge(adsDataCollection, adsSettings);
    loaded_ = true;
    // Rewritten only after the merge, so the new file holds counters already fitted to the current
    // settings.
    if (legacy) {
        engine::log(std::string(kLog) + "the earlier quota file is rewritten in the current form");
        SaveAdsData();
    }
}

// ---- quotas ----

AdsData& AdsController::entryOf(const std::string& adsName) {
    // The reference points into the collection or at scratch_. Use it at once: the next unmatched
    // name overwrites scratch_, and a reload replaces the collection.
    if (auto* d = adsDataCollection.Find(adsName)) {
        // A view stamped in the future (a clock put back, a copied file) counts as one now.
        d->adsTimeStamp = std::min(d->adsTimeStamp, Utils::Now());
        return *d;
    }
    // A name without a counter of its own is tested fresh against the "default" setting each
    // time, and counting it changes nothing stored.
    scratch_ = AdsData{AdsSetting{}.adsName, 0, 0};
    return scratch_;
}

const AdsData& AdsController::AdsDataOf(const std::string& adsName) { return entryOf(adsName); }

AdsSetting AdsController::GetAdsSettingByName(const std::string& name) const {
    // Searched from the back, so of two settings with one name the later wins, as in
    // AdsDataCollection::Find.
    for (auto it = adsSettings.rbegin(); it != adsSettings.rend(); ++it)
        if (it->adsName == name) return *it;
    return AdsSetting{};
}

bool AdsController::CanShowAds(const std::string& adsName) {
    auto& entry = entryOf(adsName);
    // Looked up by the entry's name, not the argument, so a name without a counter gets the
    // "default" setting.
    auto setting = GetAdsSettingByName(entry.adsName);
    double elapsed = Utils::Now() - entry.adsTimeStamp;
    // The count starts over 18 hours after the last view, not at a fixed hour. With quota 3 and
    // count 3, a last view 19 hours ago (68400 s) gives count 0. The zero reaches the file only
    // with a later save.
    if (elapsed > kQuotaResetSeconds) entry.adsCount = 0;
    // Both tests are strict: with a cooldown of 300, exactly 300 seconds is still too early.
    return entry.adsCount < setting.adsQuota && elapsed > setting.adsCooldown;
}

void AdsController::OnWatchAdsCompleted(const std::string& adsName) {
    auto& entry = entryOf(adsName);
    if (entry.adsCount < std::numeric_limits<int32_t>::max()) entry.adsCount += 1;  // a count from the file never wraps
    entry.adsTimeStamp = Utils::Now();
    // The sound can come back here before the ad's close is reported; the second call then returns
    // at once.
    giveAudioBack();
    SaveAdsData();
    if (auto* f = firebase()) f->TrackAdViewed(adsName);
}

void AdsController::ResetAdsCount(const std::string& adsName) { entryOf(adsName).adsCount = 0; }

int AdsController::GetAdsCooldownSecond(const std::string& adsName) {
    auto& entry = entryOf(adsName);
    // A view 100 seconds ago with a cooldown of 300 leaves 200. An expired cooldown still answers
    // 1, so ask CanShowAds, not this, whether an ad may run.
    double left = entry.adsTimeStamp + GetAdsSettingByName(entry.adsName).adsCooldown - Utils::Now();
    return wholeAtLeastOne(left);
}

int AdsController::GetAdsCooldown(const std::string& adsName) {
    auto& entry = entryOf(adsName);
    double left = entry.adsTimeStamp + GetAdsSettingByName(entry.adsName).adsCooldown - Utils::Now();
    // Minutes are cut, not rounded: 150 seconds left gives 2, and 30 gives 1.
    return wholeAtLeastOne(left / 60);
}

// ---- sound around a rewarded ad ----

void AdsController::holdAudio() {
    auto* audio = AudioController::TryInstance();
    if (!audio) return;
    // Only the first hold reads the switches. A second one would read them already off and lose
    // the player's choice.
    if (!holdingAudio_) {
        sfx = audio->SFX();
        music = audio->Music();
        holdingAudio_ = true;
        auto& prefs = engine::Prefs::get();
        // Stored before the sound goes off, so a run killed during the ad leaves a record. Effects
        // on and music off store 1, both on store 3.
        prefs.setInt(kHeldAudioKey, (sfx ? kHeldSfxBit : 0) | (music ? kHeldMusicBit : 0));
        prefs.save();
    }
    audio->SetSFX(false);
    audio->SetMusic(false);
}

void AdsController::giveAudioBack() {
    if (!holdingAudio_) return;
    holdingAudio_ = false;
    if (auto* audio = AudioController::TryInstance()) {
        audio->SetSFX(sfx);
        audio->SetMusic(music);
    }
    auto& prefs = engine::Prefs::get();
    // A key left behind would make the next start put these old switches over whatever the player
    // chose since.
    prefs.deleteKey(kHeldAudioKey);
    prefs.save();
}

void AdsController::giveBackAudioOfKilledRun() {
    auto& prefs = engine::Prefs::get();
    if (!prefs.hasKey(kHeldAudioKey)) return;
    int held = prefs.getInt(kHeldAudioKey, kHeldSfxBit | kHeldMusicBit);
    sfx = (held & kHeldSfxBit) != 0;
    music = (held & kHeldMusicBit) != 0;
    // Makes giveAudioBack treat the stored switches as its own hold; otherwise it would return at
    // its first line.
    holdingAudio_ = true;
    engine::logWarning(std::string(kLog) + "the last run ended during an ad; its sound settings are given back");
    giveAudioBack();
}

// After destruction the ad's callbacks find no controller and cannot restore the sound, so it
// happens here.
void AdsController::onDestroy() { giveAudioBack(); }

// ---- rewarded ads ----

bool AdsController::IsRewardVideoAdsReady() const {
    if (!CheckInternetDevice()) return false;
    for (const auto& r : routers_)
        if (r.owner.get() && r.ads->IsVideoRewardAdsReady()) return true;
    return false;
}

void AdsController::ShowVideoReward(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed,
                                    const std::string& placement) {
    IAdsInterface* router = nullptr;
    for (const auto& r : routers_)
        if (r.owner.get() && r.ads->IsVideoRewardAdsReady()) {
            router = r.ads;
            break;
        }
    // With no ready router neither callback runs; the missing ad is only reported.
    if (!router) {
        TrackVideoAdsShow(placement, false);
        return;
    }
    // One show ends once: by its close or by its failure; the reward is paid once.
    struct Show {
        bool ended = false;
        bool paid = false;
    };
    // Shared, because the callbacks are copied into the router and every copy must see the same
    // flags.
    auto show = std::make_shared<Show>();
    engine::Weak<AdsController> self(this);
    auto closed = std::make_shared<std::function<void()>>(std::move(onAdClosed));
    auto end = [self, show, closed, placement](bool watched) {
        if (show->ended) return;
        // Set before the work below, so a close reported again from inside the callback does
        // nothing.
        show->ended = true;
        if (auto* ads = self.get()) {
            ads->showingRewarded_ = false;
            ads->giveAudioBack();
            if (watched) ads->TrackVideoAdsWatchEvent(kRewarded, placement, "watched");
        }
        // Runs last, with the sound back and IsShowingAd false, so the caller may start another ad
        // from it. It runs even when the controller is gone.
        if (*closed) (*closed)();
    };
    // Independent of end, so a reward that arrives after the close is still paid.
    auto earned = [show, fn = std::move(onUserEarnedReward)] {
        if (show->paid || !fn) return;
        show->paid = true;
        fn();
    };
    engine::log(std::string(kLog) + "Show rewarded: " + placement);
    // State, sound and stamp are set before the router is called. It may report a failure from
    // inside the call, and a hold made afterwards would not be undone by that report.
    showingRewarded_ = true;
    holdAudio();
    adsFullTimestamp = static_cast<float>(gameTime());
    TrackVideoAdsShow(placement, true);
    TrackVideoAdsStarted(kRewarded, placement, "started");
    router->ShowVideoAds(earned, [end] { end(true); }, [end, placement] {
        engine::logWarning(std::string(kLog) + "the rewarded ad failed to show: " + placement);
        end(false);
    });
}

// ---- interstitials ----

int* AdsController::interstitialCount(int type) {
    switch (type) {
        case Pause: return &adsFullConditionPauseCount;
        case Win: return &adsFullConditionWinCount;
        case Fail: return &adsFullConditionFailCount;
        case GiveUp: return &adsFullConditionGiveUpCount;
        // An unknown type has no counter, so ShowInterstitial skips the threshold for it.
        default: return nullptr;
    }
}

int AdsController::interstitialThreshold(int type) const {
    switch (type) {
        case Pause: return adsFullCondition.pauseThreshold;
        case Win: return adsFullCondition.winThreshold;
        case Fail: return adsFullCondition.failThreshold;
        default: return adsFullCondition.giveUpThreshold;
    }
}

bool AdsController::interstitialBlocked() const {
    auto* classes = PlayerClassifyController::Required("AdsController");
    // A missing class or data controller blocks nothing, while missing level data blocks below,
    // since progress cannot be judged.
    if (classes && classes->GetPlayerClassifyLevel() > kMaxPlayerClassForInterstitials) return true;
    if (HasBoughtAnyPack()) return true;
    auto* data = DataController::Required("AdsController");
    if (data && data->RemoveAdsInDay()) return true;
    auto* levels = LevelDataController::Required("AdsController");
    auto latest = levels ? levels->GetLatestLevel() : nullptr;
    if (!latest) return true;
    // With a rule of chapter 2, level 5, chapter 2 level 4 is blocked, while chapter 2 level 5 and
    // chapter 3 level 1 pass.
    return latest->chapter < adsFullCondition.chapter ||
           (latest->chapter == adsFullCondition.chapter && latest->id < adsFullCondition.level);
}

void AdsController::ShowInterstitial(int type) {
    if (!CheckInternetDevice() || interstitialBlocked()) return;
    // A threshold of 3 lets three calls only count; the fourth goes on. The count then stays at 3
    // until an interstitial shows.
    if (int* count = interstitialCount(type); count && *count < interstitialThreshold(type)) {
        ++*count;
        return;
    }
    // The starting stamp of -1000 lets the first ad pass at game time 0 for any cooldown under
    // 1000.
    if (!(gameTime() - adsFullTimestamp > adsFullCondition.adsCooldown)) return;
    auto placement = GetInterstitialPlacementName(type);
    for (const auto& r : routers_) {
        if (!r.owner.get() || !r.ads->IsInterstitialAdsReady()) continue;
        // Cleared only once a router is ready. When none is, the counts stay and the next call
        // tries again.
        adsFullConditionWinCount = adsFullConditionFailCount = adsFullConditionPauseCount =
            adsFullConditionGiveUpCount = 0;
        adsFullTimestamp = static_cast<float>(gameTime());
        engine::log(std::string(kLog) + "Show interstitial: " + placement);
        engine::Weak<AdsController> self(this);
        r.ads->ShowInterstitial(
            [self, placement] {
                if (auto* ads = self.get()) ads->TrackVideoAdsWatchEvent(kInterstitial, placement, "watched");
            },
            {});
        TrackInterstitialAdsShow(placement, true);
        TrackVideoAdsStarted(kInterstitial, placement, "started");
        return;
    }
    TrackInterstitialAdsShow(placement, false);
}

// ---- helpers and reports ----

bool AdsController::HasBoughtAnyPack() const {
    auto* data = DataController::Required("AdsController");
    return data && data->HasGameData() && !data->gameData().packsHaveBuy.empty();
}

bool AdsController::CheckInternetDevice() { return engine::Network::get().reachable(); }

void AdsController::CheckInternetDevice(const std::function<void()>& action) {
    if (CheckInternetDevice() && action) action();
}

std::string AdsController::GetInterstitialPlacementName(int type) {
    switch (type) {
        case Pause: return "interstitial_pause";
        case Win: return "interstitial_win";
        case Fail: return "interstitial_fail";
        case GiveUp: return "interstitial_giveup";
        default: return "interstitial_unknown";
    }
}

int AdsController::ConnectionCode() {
    switch (engine::Network::get().reachability()) {
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return 1;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return 2;
        default: return 0;
    }
}

void AdsController::TrackVideoAdsShow(const std::string& placement, bool isReady) {
    auto* f = firebase();
    if (isReady) {
        if (f) f->TrackVideoAdsAvailable(kRewarded, placement, "success", ConnectionCode());
        return;
    }
    double now = Utils::Now();
    auto it = lastVideoAdsNotAvailableTimestamp.find(placement);
    // Only misses are limited, per placement: after a report at second 0, one at 30 is dropped and
    // one at 60 goes out.
    if (it != lastVideoAdsNotAvailableTimestamp.end() && now - it->second < VIDEO_ADS_TRACKING_THROTTLE_SECONDS) return;
    lastVideoAdsNotAvailableTimestamp[placement] = now;
    if (f) f->TrackVideoAdsAvailable(kRewarded, placement, "not_available", ConnectionCode());
}

void AdsController::TrackInterstitialAdsShow(const std::string& placement, bool isReady) {
    if (auto* f = firebase())
        f->TrackVideoAdsAvailable(kInterstitial, placement, isReady ? "success" : "not_available", ConnectionCode());
}

void AdsController::TrackVideoAdsStarted(const std::string& adType, const std::string& placement,
                                         const std::string& result) {
    if (auto* f = firebase()) f->TrackVideoAdsStarted(adType, placement, result, ConnectionCode());
}

void AdsController::TrackVideoAdsWatchEvent(const std::string& adType, const std::string& placement,
                                            const std::string& result) {
    auto key = adType + "_" + placement;
    // Each pair of type and placement is reported once in this controller's life, for example
    // "interstitial_interstitial_win". It is noted even without a reporting service, so it is not
    // sent later.
    if (videoAdsWatchResult.count(key)) return;
    videoAdsWatchResult[key] = result;
    if (auto* f = firebase()) f->TrackVideoAdsWatch(adType, placement, result, ConnectionCode());
}

}  // namespace game
