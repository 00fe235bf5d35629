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
class FacebookSdk {
public:
    explicit FacebookSdk(engine::Engine&) {}
    static FacebookSdk& get();

    void applyScript(const nlohmann::json& section);
    void setLoggedIn(bool loggedIn, std::string userId = "");

    bool isLoggedIn() const { return loggedIn_; }
    const std::string& userId() const { return userId_; }
    void logOut();

    const std::vector<std::string>& calls() const { return calls_; }

private:
    bool loggedIn_ = false;
    std::string userId_;
    std::vector<std::string> calls_;
};

}  // namespace platform
