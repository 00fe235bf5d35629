#pragma once
#include <functional>
#include <string>
#include <vector>

#include "backend/analytics/AnalyticsTypes.h"
#include "engine/Component.h"
#include "engine/Signal.h"
#include "platform/max/MaxSdk.h"

namespace game {

// Turns every rewarded, interstitial, banner and MREC callback of the MAX SDK into a backend
// ad-lifecycle event; one click is reported per displayed full-screen ad, every click of a banner
// or MREC. One persistent instance, made before the first scene.
class TavriMaxTracking : public engine::Component {
public:
    static constexpr const char* kObjectName = "TavriMaxTracking";

    // Makes the persistent tracker unless one exists.
    static void Initialize();
    static TavriMaxTracking* Instance();
    static void LoadAd(backend::AdType adType, const std::string& adUnitId);
    static void ShowAd(backend::AdType adType, const std::string& adUnitId);

    bool isRewardedVideoClicked = false;
    bool isIntersitialClicked = false;

    void awake() override;
    void onDestroy() override;

private:
    void Subscribe(platform::MaxSdk::Events& events, backend::AdType type, bool& clicked);
    void SubscribeInline(platform::MaxSdk::Events& events, backend::AdType type);
    engine::Connections subscriptions_;
};

}  // namespace game
