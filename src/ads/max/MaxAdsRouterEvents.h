#pragma once
#include <string>

#include "engine/Listeners.h"

namespace engine {
class Engine;
}

namespace game {

// The hub on which the MAX unit controllers announce their loads and shows; lives with its engine.
// A failing subscriber is logged and the others still run, in the order they subscribed.
class MaxAdsRouterEvents {
public:
    using Event = engine::Listeners<const std::string&>;

    explicit MaxAdsRouterEvents(engine::Engine&) {}
    static MaxAdsRouterEvents& get();

    Event OnRewardStartLoad, OnRewardLoaded, OnRewardLoadFail, OnRewardStartShow;
    Event OnInterStartLoad, OnInterLoaded, OnInterLoadFail, OnInterStartShow;

    static void TriggerRewardStartLoad(const std::string& id) { SafeInvoke(get().OnRewardStartLoad, id); }
    static void TriggerRewardLoaded(const std::string& id) { SafeInvoke(get().OnRewardLoaded, id); }
    static void TriggerRewardLoadFail(const std::string& id) { SafeInvoke(get().OnRewardLoadFail, id); }
    static void TriggerRewardStartShow(const std::string& id) { SafeInvoke(get().OnRewardStartShow, id); }
    static void TriggerInterStartLoad(const std::string& id) { SafeInvoke(get().OnInterStartLoad, id); }
    static void TriggerInterLoaded(const std::string& id) { SafeInvoke(get().OnInterLoaded, id); }
    static void TriggerInterLoadFail(const std::string& id) { SafeInvoke(get().OnInterLoadFail, id); }
    static void TriggerInterStartShow(const std::string& id) { SafeInvoke(get().OnInterStartShow, id); }

    static void SafeInvoke(Event& event, const std::string& id) { event.invoke(nullptr, "MaxAdsRouterEvents", id); }
};

}  // namespace game
