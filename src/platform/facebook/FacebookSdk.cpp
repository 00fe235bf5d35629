#include "platform/facebook/FacebookSdk.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform {

FacebookSdk& FacebookSdk::get() { return engine::Engine::current().service<FacebookSdk>(); }

void FacebookSdk::applyScript(const nlohmann::json& section) {
    bool loggedIn = loggedIn_;
    std::string id = userId_;
    if (auto it = section.find("loggedIn"); it != section.end()) loggedIn = it->get<bool>();
    if (auto it = section.find("userId"); it != section.end()) id = it->get<std::string>();
    if (loggedIn && id.empty()) throw std::invalid_argument("a signed-in user needs a userId");
    setLoggedIn(loggedIn, loggedIn ? id : "");
}

void FacebookSdk::setLoggedIn(bool loggedIn, std::string userId) {
    loggedIn_ = loggedIn;
    userId_ = loggedIn ? std::move(userId) : std::string();
}

void FacebookSdk::logOut() {
    calls_.push_back("logOut");
    loggedIn_ = false;
    userId_.clear();
}

void FacebookSdk::readSettings() const {
    if (settingsRead_) return;
    settingsRead_ = true;
    auto text = engine::Resources::get().loadText(kSettingsAsset);
    if (!text) return;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.value("appId", nlohmann::json()).is_string() ||
        !doc.value("clientToken", nlohmann::json()).is_string()) {
        engine::logError(std::string("Facebook: the settings asset \"") + kSettingsAsset + "\" is not valid");
        return;
    }
    appId_ = doc["appId"].get<std::string>();
    clientToken_ = doc["clientToken"].get<std::string>();
}

const std::string& FacebookSdk::appId() const {
    readSettings();
    return appId_;
}

const std::string& FacebookSdk::clientToken() const {
    readSettings();
    return clientToken_;
}

void FacebookSdk::setSettings(std::string appId, std::string clientToken) {
    settingsRead_ = true;
    appId_ = std::move(appId);
    clientToken_ = std::move(clientToken);
}

}  // namespace platform
