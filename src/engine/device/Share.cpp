/*
 * Records share requests and answers them with a preset result instead of opening a share sheet.
 */
#include "engine/device/Share.h"

#include "engine/Engine.h"

namespace engine {

const char* shareResultName(ShareResult result) {
    switch (result) {
        case ShareResult::Shared: return "Shared";
        case ShareResult::NotShared: return "NotShared";
        default: return "Unknown";
    }
}

Share& Share::get() { return Engine::current().service<Share>(); }

void Share::share(ShareRequest request, std::function<void(ShareResult)> onResult) {
    shared_.push_back(std::move(request));
    // result_ is copied now, so a setResult() call before the callback runs does not change this
    // answer.
    if (onResult) engine_.post([onResult = std::move(onResult), result = result_] { onResult(result); });
}

}  // namespace engine
