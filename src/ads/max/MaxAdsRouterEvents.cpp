#include "ads/max/MaxAdsRouterEvents.h"

#include "engine/Engine.h"

namespace game {

MaxAdsRouterEvents& MaxAdsRouterEvents::get() { return engine::Engine::current().service<MaxAdsRouterEvents>(); }

}  // namespace game
