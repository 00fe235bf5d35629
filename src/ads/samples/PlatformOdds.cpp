/*
 * Passes platform glue calls on to the engine: toasts, log lines for invite links and the opening
 * of a store link.
 */
#include "ads/samples/PlatformOdds.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/device/Links.h"
#include "engine/Log.h"
#include "engine/device/Toasts.h"

namespace game {

void AndroidToast::ShowToast(const std::string& message) { engine::Toasts::get().show(message); }

// The plugin finds this object by name, so it has to survive scene loads for a late callback to
// reach it.
void WorkaroundAdIOS::start() { engine::Engine::current().dontDestroyOnLoad(gameObject()); }

void WorkaroundAdIOS::onInviteLinkGenerated(const std::string& link) { engine::log("onInviteLinkGenerated: " + link); }

void WorkaroundAdIOS::onInviteLinkGeneratedFailure(const std::string& error) { engine::log("onInviteLinkGeneratedFailure: " + error); }

void WorkaroundAdIOS::onOpenStoreLinkGenerated(const std::string& link) { engine::Links::get().open(link); }

}  // namespace game
