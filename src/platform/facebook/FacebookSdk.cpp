/*
 * Plays a login SDK whose signed-in user persists in a data file. The stored login and the
 * settings asset are read lazily, on first use, and each is tried once. Changes of user go through
 * setLoggedIn, which drops the current token and rewrites or removes the file. Tokens are minted
 * on demand and remembered with their user, so userOfToken can later tell whose they are.
 * Initialisation and login answer later, through runLater and ProviderAnswer.
 */
#include "platform/facebook/FacebookSdk.h"

#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/util/Crypto.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Resources.h"
#include "platform/device/Deferred.h"

namespace platform {

FacebookSdk& FacebookSdk::get() { return engine::Engine::current().service<FacebookSdk>(); }

void FacebookSdk::applyScript(const nlohmann::json& section) {
    // Loaded first because the defaults below come from the stored user. With u1 named Ann stored,
    // {"userId": "u2"} signs in u2, still named Ann. A displayName without one of the two keys
    // tested below changes nothing.
    loadStoredLogin();
    if (section.contains("loggedIn") || section.contains("userId")) {
        bool loggedIn = section.value("loggedIn", user_.has_value());
        std::string id = section.value("userId", user_ ? user_->userId : std::string());
        std::string name = section.value("displayName", user_ ? user_->displayName : std::string());
        if (loggedIn && id.empty()) throw std::invalid_argument("a signed-in user needs a userId");
        setLoggedIn(loggedIn, id, name);
    }
    if (auto it = section.find("initialized"); it != section.end()) initSucceeds_ = it->get<bool>();
    if (auto it = section.find("initDelay"); it != section.end()) initDelay_ = it->get<double>();
    if (auto it = section.find("login"); it != section.end()) loginAnswer_ = ProviderAnswer::FromJson(*it, loginAnswer_);
}

// ---- initialisation

void FacebookSdk::init(std::function<void()> onInit, std::function<void(bool shown)> onHideUnity) {
    calls_.push_back("init");
    // Kept at once rather than on delivery, so hideUnity reaches the handler even while
    // initialisation is pending.
    onHideUnity_ = std::move(onHideUnity);
    runLater(initDelay_, [this, onInit = std::move(onInit)] {
        // The outcome is read at delivery, so a script applied in between still counts. onInit
        // runs after a failed initialisation too, so its call alone does not mean success.
        initialized_ = initSucceeds_;
        if (onInit) onInit();
    });
}

void FacebookSdk::hideUnity(bool shown) {
    if (onHideUnity_) onHideUnity_(shown);
}

// ---- the stored login

void FacebookSdk::loadStoredLogin() const {
    if (loginLoaded_) return;
    // Set before reading, so that a missing or broken file is neither read nor warned about again.
    loginLoaded_ = true;
    auto path = engine_.service<engine::Paths>().dataFile(kLoginFile);
    // The error_code overload makes a file system error count as no stored login instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    auto text = engine::AtomicFile::read(path);
    // A failed read becomes a null document, which the check below handles like malformed text: a
    // warning, and no user.
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object() || !doc.value("userId", nlohmann::json()).is_string() || doc["userId"].get<std::string>().empty()) {
        engine::logWarning("Facebook: the stored login cannot be read; signed out");
        return;
    }
    user_ = FacebookUser{doc["userId"].get<std::string>(), doc.value("displayName", std::string())};
}

void FacebookSdk::storeLogin() {
    auto path = engine_.service<engine::Paths>().dataFile(kLoginFile);
    // Signing out removes the file, so the next run starts signed out; a file that is already gone
    // is no error.
    if (!user_) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return;
    }
    nlohmann::json doc{{"userId", user_->userId}, {"displayName", user_->displayName}};
    std::string error;
    // A failed write is just logged: the user stays signed in for this run but may be missing in
    // the next.
    if (!engine::AtomicFile::write(path, doc.dump(), &error)) engine::logError("Facebook: cannot store the login: " + error);
}

void FacebookSdk::setLoggedIn(bool loggedIn, std::string userId, std::string displayName) {
    // Uses up the one lazy load now, so that it cannot later replace the user set here, for
    // instance with an old file after a failed write.
    loadStoredLogin();
    // The token belongs to the previous user. Dropping it makes currentAccessToken mint a fresh
    // one, while the old one still resolves in userOfToken.
    token_.reset();
    if (loggedIn) user_ = FacebookUser{std::move(userId), std::move(displayName)};
    else user_.reset();
    storeLogin();
}

bool FacebookSdk::isLoggedIn() const {
    loadStoredLogin();
    return user_.has_value();
}

const std::string& FacebookSdk::userId() const {
    // The function returns a reference, so the signed-out case needs a string that outlives the
    // call.
    static const std::string none;
    loadStoredLogin();
    return user_ ? user_->userId : none;
}

std::string FacebookSdk::mintToken(const FacebookUser& user) {
    auto token = "fbt-" + engine::randomHex(24);
    // Stores a copy of the user, so the token keeps its owner after a logout or a change of
    // account.
    minted_[token] = user;
    return token;
}

std::optional<FacebookAccessToken> FacebookSdk::currentAccessToken() {
    loadStoredLogin();
    if (!user_) return std::nullopt;
    // Minted on first request and then reused: repeated calls return the same token until
    // setLoggedIn runs.
    if (!token_) token_ = FacebookAccessToken{mintToken(*user_), user_->userId};
    return token_;
}

std::optional<FacebookUser> FacebookSdk::userOfToken(const std::string& token) const {
    auto it = minted_.find(token);
    if (it == minted_.end()) return std::nullopt;
    return it->second;
}

void FacebookSdk::logInWithReadPermissions(const std::vector<std::string>& permissions,
                                           std::function<void(const FacebookLoginResult&)> callback) {
    std::string joined;
    // The permissions a and b are logged as "logIn a,b"; an empty list leaves "logIn " with its
    // trailing space.
    for (const auto& p : permissions) joined += (joined.empty() ? "" : ",") + p;
    calls_.push_back("logIn " + joined);
    // A copy fixes the answer at request time; rescripting the login while it is pending affects
    // later requests only.
    auto answer = loginAnswer_;
    answer.schedule([this, answer, callback = std::move(callback)] {
        FacebookLoginResult result;
        switch (answer.kind) {
            case ProviderAnswer::Kind::Cancel: result.cancelled = true; break;
            case ProviderAnswer::Kind::Fail: result.error = answer.error; break;
            // This is the User case; None does not get here, because schedule returns without
            // delivering it.
            default:
                // Must precede currentAccessToken, which would otherwise return the earlier user's
                // token, or none when signed out.
                setLoggedIn(true, answer.userId, answer.displayName);
                result.token = currentAccessToken();
                break;
        }
        if (callback) callback(result);
    });
}

void FacebookSdk::logOut() {
    calls_.push_back("logOut");
    setLoggedIn(false);
}

// ---- settings

void FacebookSdk::readSettings() const {
    if (settingsRead_) return;
    // Set before loading, so a missing or invalid asset is tried once and both values keep what
    // they had.
    settingsRead_ = true;
    auto text = engine::Resources::get().loadText(kSettingsAsset);
    if (!text) return;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    // Both values must be strings before either is assigned, so a half-valid asset changes
    // neither.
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
    // Marks the settings as read, so that a later getter does not overwrite these values from the
    // asset.
    settingsRead_ = true;
    appId_ = std::move(appId);
    clientToken_ = std::move(clientToken);
}

}  // namespace platform
