#include "ads/inhouse/AdsEvents.h"

#include "ads/inhouse/TavriAdManagerTracking.h"
#include "engine/Log.h"
#include "engine/PerEngine.h"

namespace game {

namespace {
template <class Fn>
struct Listeners {
    std::vector<std::pair<int, Fn>> entries;
    // A copy, so listeners may add or remove listeners while they run.
    std::vector<Fn> snapshot() const {
        std::vector<Fn> out;
        for (const auto& e : entries) out.push_back(e.second);
        return out;
    }
};

struct Hub {
    int nextId = 1;
    Listeners<AdsEvents::VideoAdRequested> video;
    Listeners<AdsEvents::InterstitialRequested> interstitial;
    Listeners<AdsEvents::AdShown> shown;
    Listeners<AdsEvents::AdFailed> failed;
    Listeners<AdsEvents::AdClicked> clicked;
    Listeners<AdsEvents::AdClosed> closed;
};

Hub& hub() { return engine::PerEngine<Hub>::Get(); }

template <class Fn>
int add(Listeners<Fn>& list, Fn fn) {
    if (!fn) return 0;
    int id = hub().nextId++;
    list.entries.emplace_back(id, std::move(fn));
    return id;
}

template <class Fn>
void removeFrom(Listeners<Fn>& list, int id) {
    std::erase_if(list.entries, [id](const auto& e) { return e.first == id; });
}
}  // namespace

int AdsEvents::AddVideoAdRequested(VideoAdRequested fn) { return add(hub().video, std::move(fn)); }
int AdsEvents::AddInterstitialRequested(InterstitialRequested fn) { return add(hub().interstitial, std::move(fn)); }
int AdsEvents::AddAdShown(AdShown fn) { return add(hub().shown, std::move(fn)); }
int AdsEvents::AddAdFailed(AdFailed fn) { return add(hub().failed, std::move(fn)); }
int AdsEvents::AddAdClicked(AdClicked fn) { return add(hub().clicked, std::move(fn)); }
int AdsEvents::AddAdClosed(AdClosed fn) { return add(hub().closed, std::move(fn)); }

void AdsEvents::Remove(int id) {
    Hub& h = hub();
    removeFrom(h.video, id);
    removeFrom(h.interstitial, id);
    removeFrom(h.shown, id);
    removeFrom(h.failed, id);
    removeFrom(h.clicked, id);
    removeFrom(h.closed, id);
}

void AdsEvents::RaiseVideoAdRequested(AdsCallback onUserEarnedReward, AdsCallback onAdClosed, AdsCallback onShowFail) {
    try {
        for (auto& fn : hub().video.snapshot()) fn(onUserEarnedReward, onAdClosed, onShowFail);
    } catch (const std::exception& e) {
        TavriAdManagerTracking::AdsEvtRewardVideoEx();
        engine::logError(std::string("[AdsEvents] RaiseVideoAdRequested: ") + e.what());
        throw;
    }
}

void AdsEvents::RaiseInterstitialRequested(AdsCallback onShowCompleted, AdsCallback onAdClosed, AdsCallback onShowFail) {
    try {
        for (auto& fn : hub().interstitial.snapshot()) fn(onShowCompleted, onAdClosed, onShowFail);
    } catch (const std::exception& e) {
        TavriAdManagerTracking::AdsEvtInterstitialEx();
        engine::logError(std::string("[AdsEvents] RaiseInterstitialRequested: ") + e.what());
        throw;
    }
}

void AdsEvents::RaiseAdShown(const std::string& module, backend::TavriAdsType type) {
    for (auto& fn : hub().shown.snapshot()) fn(module, type);
}
void AdsEvents::RaiseAdFailed(const std::string& module, backend::TavriAdsType type, const std::exception& error) {
    for (auto& fn : hub().failed.snapshot()) fn(module, type, error);
}
void AdsEvents::RaiseAdClicked(backend::TavriAdsType type, const std::string& id) {
    for (auto& fn : hub().clicked.snapshot()) fn(type, id);
}
void AdsEvents::RaiseAdClosed(backend::TavriAdsType type) {
    for (auto& fn : hub().closed.snapshot()) fn(type);
}

}  // namespace game
