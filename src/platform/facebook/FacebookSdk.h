#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/device/ProviderAnswer.h"

namespace engine {
class Engine;
}

namespace platform {

struct FacebookAccessToken {
    std::string tokenString;  // opaque; minted per run, never stored
    std::string userId;
};

struct FacebookLoginResult {
    bool cancelled = false;
    std::string error;                         // non-empty: the login failed
    std::optional<FacebookAccessToken> token;  // set on a login
};

struct FacebookUser {
    std::string userId;
    std::string displayName;
};

// Stand-in of the Facebook client: initialisation, app events, login with read permissions and
// the stored login, which lasts across runs as the user's id and name in "facebook_login.json"
// of the data folder (the access token is minted per run and kept in memory only).
// Scripted from the device profile's "facebook" section: {"loggedIn", "userId", "displayName"}
// (the stored login), {"initialized": true, "initDelay"}, and "login" (a ProviderAnswer).
// The app id and client token are the client's settings, read from the text asset
// "FacebookSettings" ({"appId", "clientToken"}) when first asked. Calls are recorded.
class FacebookSdk {
public:
    static constexpr const char* kSettingsAsset = "FacebookSettings";
    static constexpr const char* kSdkVersion = "17.0.0";
    static constexpr const char* kLoginFile = "facebook_login.json";

    explicit FacebookSdk(engine::Engine& engine) : engine_(engine) {}
    static FacebookSdk& get();

    void applyScript(const nlohmann::json& section);
    void setLoggedIn(bool loggedIn, std::string userId = "", std::string displayName = "");
    void setLoginAnswer(ProviderAnswer answer) { loginAnswer_ = std::move(answer); }
    void setInitialisation(bool succeeds, double delay) {
        initSucceeds_ = succeeds;
        initDelay_ = delay;
    }

    // Initialisation: onInit comes later on the main thread; isInitialized() tells the outcome.
    void init(std::function<void()> onInit, std::function<void(bool shown)> onHideUnity);
    bool isInitialized() const { return initialized_; }
    void activateApp() { calls_.push_back("activateApp"); }
    // The game is hidden (false) or shown again (true), as the SDK's own screens do.
    void hideUnity(bool shown);

    bool isLoggedIn() const;
    const std::string& userId() const;
    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const FacebookLoginResult&)> callback);
    std::optional<FacebookAccessToken> currentAccessToken();
    void logOut();
    // The user a token of this run was minted for (what the authentication service checks).
    std::optional<FacebookUser> userOfToken(const std::string& token) const;

    const std::vector<std::string>& calls() const { return calls_; }

    const std::string& appId() const;
    const std::string& clientToken() const;
    std::string sdkVersion() const { return kSdkVersion; }
    void setSettings(std::string appId, std::string clientToken);

private:
    void loadStoredLogin() const;
    void storeLogin();
    std::string mintToken(const FacebookUser& user);
    void readSettings() const;

    engine::Engine& engine_;
    mutable bool loginLoaded_ = false;
    mutable std::optional<FacebookUser> user_;
    std::optional<FacebookAccessToken> token_;
    std::map<std::string, FacebookUser> minted_;
    ProviderAnswer loginAnswer_{ProviderAnswer::Kind::User, "fb-player", "Player", "the login failed", 0.2};
    bool initSucceeds_ = true;
    double initDelay_ = 0.05;
    bool initialized_ = false;
    std::function<void(bool)> onHideUnity_;
    std::vector<std::string> calls_;
    mutable bool settingsRead_ = false;
    mutable std::string appId_, clientToken_;
};

}  // namespace platform
