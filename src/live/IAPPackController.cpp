#include "live/IAPPackController.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace game {

void IAPPackController::onRegistered() {
    auto text = engine::Resources::get().loadText(kAsset);
    if (!text) {
        engine::logError(std::string("IAPPackController: the built-in \"") + kAsset + "\" asset is missing");
        return;
    }
    Load(*text);
}

bool IAPPackController::Load(const std::string& text) {
    std::string error;
    auto parsed = Packs::Parse(text, &error);
    if (!parsed) {
        engine::logError(std::string("IAPPackController: \"") + kAsset + "\" is unreadable: " + error);
        return false;
    }
    catalogue_ = std::move(*parsed);
    return true;
}

}  // namespace game
