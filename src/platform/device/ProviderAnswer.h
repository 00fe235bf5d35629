#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// How a scripted sign-in provider answers a request: with a signed-in user, as cancelled, with
// an error, or never; the answer comes `delay` seconds of real time after the request.
struct ProviderAnswer {
    enum class Kind { User, Cancel, Fail, None };
    Kind kind = Kind::User;
    std::string userId;
    std::string displayName;
    std::string error = "the provider refused the sign-in";
    double delay = 0.2;

    // {"answer": "user"|"cancel"|"fail"|"none", "userId", "displayName", "error", "delay"}; keys
    // left out keep `base`'s values. Throws std::invalid_argument on a bad answer name or a user
    // answer without a user id.
    static ProviderAnswer FromJson(const nlohmann::json& j, ProviderAnswer base);
    // Runs `deliver` on the main thread after the delay, never inside the call; never for None.
    void schedule(std::function<void()> deliver) const;
};

}  // namespace platform
