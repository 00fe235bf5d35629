/*
 * Sends the Facebook SDK's identifiers to the backend client in one call, and gives up with a
 * logged error when no client exists.
 */
#include "services/analytics/TavriFacebookInfo.h"

#include "backend/TavriCore.h"
#include "engine/Log.h"
#include "platform/facebook/FacebookSdk.h"

namespace game {

void TavriFacebookInfo::SetFacebookInfo() {
    auto* core = backend::TavriCore::TryInstance();
    if (!core) {
        engine::logError("Get FacebookSdkInfo error: no backend client");
        return;
    }
    // The SDK reads and the client call share this block, so a standard exception from either is
    // logged instead of reaching the caller.
    try {
        auto& facebook = platform::FacebookSdk::get();
        backend::FacebookInfo info(facebook.appId(), facebook.clientToken());
        backend::AnyMap extra{{"pluginVersion", std::string(kPluginVersion)}};
        core->SetFacebookInfo(info, facebook.sdkVersion(), extra);
    } catch (const std::exception& e) {
        engine::logError(std::string("Get FacebookSdkInfo error: ") + e.what());
    }
}

}  // namespace game
