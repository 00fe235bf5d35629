#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace platform {

// Stand-in of the Facebook client's stored login: whether a user is signed in and its id.
// Scripted from the device profile ({"loggedIn": false, "userId": ""}); calls recorded.
// The app id and client token are the client's settings, read from the text asset
// "FacebookSettings" ({"appId", "clientToken"}) when first asked.
class FacebookSdk {
public:
    static constexpr const char* kSettingsAsset = "FacebookSettings";
    static constexpr const char* kSdkVersion = "17.0.0";

    explicit FacebookSdk(engine::Engine&) {}
    static FacebookSdk& get();

    void applyScript(const nlohmann::json& section);
    void setLoggedIn(bool loggedIn, std::string userId = "");

    bool isLoggedIn() const { return loggedIn_; }
    const std::string& userId() const { return userId_; }
    void logOut();

    const std::vector<std::string>& calls() const { return calls_; }

    const std::string& appId() const;
    const std::string& clientToken() const;
    std::string sdkVersion() const { return kSdkVersion; }
    void setSettings(std::string appId, std::string clientToken);

private:
    bool loggedIn_ = false;
    std::string userId_;
    std::vector<std::string> calls_;
    mutable bool settingsRead_ = false;
    mutable std::string appId_, clientToken_;
    void readSettings() const;
};

}  // namespace platform
