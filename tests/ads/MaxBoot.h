#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/max/MultipleAdUnitIdMaxAdsController.h"
#include "ads/max/OneAdUnitIdMaxAdsController.h"
#include "ads/max/TavriMaxAdsRouter.h"
#include "backend/analytics/EventQueue.h"
#include "data/AudioController.h"
#include "engine/GameObject.h"
#include "platform/max/MaxSdk.h"
#include "support/EngineHarness.h"

namespace ads_test {

inline constexpr const char* kRewardUnit = "3f9c2a7be41d0856";  // the settings asset's defaults
inline constexpr const char* kInterUnit = "b8e104d7c2a95f63";

// The game's MAX router with the units and tuning a test gives it in place of the backend's.
class TestMaxRouter : public game::TavriMaxAdsRouter {
public:
    void GiveServerUnits(std::vector<std::string> reward, std::vector<std::string> inter) {
        _rewardAdUnitIds = std::move(reward);
        _interAdUnitIds = std::move(inter);
        if (!_rewardAdUnitIds.empty()) _rewardAdUnitId = _rewardAdUnitIds.back();
        if (!_interAdUnitIds.empty()) _interstitialAdUnitId = _interAdUnitIds.back();
        _getAdUnitIdFromServerFinish = _loadConfigFromServerFinish = true;
    }
    void GiveConfig(const game::MaxConfig& config) { _maxConfig = config; }
};

// The ads service over the MAX router and the MAX stand-in, on manual clocks.
struct MaxBoot {
    testing_support::EngineHarness h;
    platform::MaxSdk& sdk = platform::MaxSdk::get();
    engine::GameObject* services = nullptr;
    TestMaxRouter* router = nullptr;
    game::AdsController* ads = nullptr;
    game::AudioController* audio = nullptr;

    // Builds the objects; `prepare` runs on the router before its first frame.
    template <class Prepare>
    explicit MaxBoot(Prepare prepare) {
        sdk.script().rewarded.loadDelay = sdk.script().interstitial.loadDelay = 0.5;
        auto& o = h.engine().createObject("Services");
        services = &o;
        audio = &o.addComponent<game::AudioController>();
        router = &o.createChild("TavriMaxAdsRouter").addComponent<TestMaxRouter>();
        prepare(*router);
        ads = &o.addComponent<game::AdsController>();
    }
    MaxBoot() : MaxBoot([](TestMaxRouter&) {}) {}

    // Frames until the router's controller exists and the first loads have answered.
    void startAds(double seconds = 7) { h.runFor(seconds); }
    game::OneAdUnitIdMaxAdsController* one() {
        return dynamic_cast<game::OneAdUnitIdMaxAdsController*>(router->Controller());
    }
    game::MultipleAdUnitIdMaxAdsController* multiple() {
        return dynamic_cast<game::MultipleAdUnitIdMaxAdsController*>(router->Controller());
    }
    // Backend events taken from the shared queue so far, oldest first.
    std::vector<backend::EventItem>& backendEvents() {
        while (auto e = backend::EventQueue::Shared().TryDequeue()) events_.push_back(std::move(*e));
        return events_;
    }
    // Counter logs of `type` that carry `name`.
    size_t counters(const std::string& type, const std::string& name) {
        return std::count_if(backendEvents().begin(), backendEvents().end(), [&](const backend::EventItem& e) {
            auto* t = e.Find("counterType");
            return e.eventName == "counter_log" && t && *t == type && e.Find(name);
        });
    }
    size_t issues(const std::string& name) { return counters("MaxAdsRouter_Issue", name); }
    size_t sdkCalls(const std::string& call) {
        return std::count(sdk.calls().begin(), sdk.calls().end(), call);
    }

private:
    std::vector<backend::EventItem> events_;
};

}  // namespace ads_test
