#include "platform/facebook/FacebookSdk.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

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

}  // namespace platform
