#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "backend/analytics/EventQueue.h"
#include "engine/GameObject.h"
#include "platform/admob/MobileAds.h"
#include "support/EngineHarness.h"

namespace ads_test {

// The AdMob stand-in on manual clocks, with the backend events it caused.
struct AdmobBoot {
    testing_support::EngineHarness h;
    platform::MobileAds& sdk = platform::MobileAds::get();

    AdmobBoot() {
        for (auto f : {platform::AdmobFormat::Rewarded, platform::AdmobFormat::Interstitial, platform::AdmobFormat::AppOpen})
            sdk.script(f).loadDelay = 0.5;
    }

    // Backend events taken from the shared queue so far, oldest first.
    std::vector<backend::EventItem>& backendEvents() {
        while (auto e = backend::EventQueue::Shared().TryDequeue()) events_.push_back(std::move(*e));
        return events_;
    }
    // The "type" of each ads_tracking event of the ad type ("videoReward", "interstitial", "appOpenAd").
    std::vector<std::string> tracking(const std::string& adType, const std::string& unit = "") {
        std::vector<std::string> out;
        for (const auto& e : backendEvents()) {
            if (e.eventName != "ads_tracking") continue;
            auto* t = e.Find("adType");
            auto* u = e.Find("adUnitId");
            if (t && *t == adType && (unit.empty() || (u && *u == unit))) out.push_back(*e.Find("type"));
        }
        return out;
    }
    size_t counters(const std::string& type, const std::string& name) {
        return std::count_if(backendEvents().begin(), backendEvents().end(), [&](const backend::EventItem& e) {
            auto* t = e.Find("counterType");
            return e.eventName == "counter_log" && t && *t == type && e.Find(name);
        });
    }
    size_t issues(const std::string& name) { return counters("AdmobAdsRouter_Issue", name); }
    size_t logged(const std::string& text) {
        auto lines = h.log().lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const auto& line) { return line.text.find(text) != std::string::npos; });
    }
    // Loads of the format and unit asked of the stand-in so far.
    int loads(platform::AdmobFormat format, const std::string& unit) {
        auto call = std::string("load ") + platform::ToString(format) + " " + unit;
        return static_cast<int>(std::count(sdk.calls().begin(), sdk.calls().end(), call));
    }

private:
    std::vector<backend::EventItem> events_;
};

}  // namespace ads_test
