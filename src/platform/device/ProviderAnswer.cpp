/*
 * Reads a scripted sign-in answer from JSON and schedules its delivery. FromJson lays the given
 * keys over a base answer and checks the merged result; schedule turns that result into a runLater
 * call.
 */
#include "platform/device/ProviderAnswer.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/device/Deferred.h"

namespace platform {

ProviderAnswer ProviderAnswer::FromJson(const nlohmann::json& j, ProviderAnswer base) {
    if (!j.is_object()) throw std::invalid_argument("a provider answer is an object");
    if (auto it = j.find("answer"); it != j.end()) {
        auto name = it->get<std::string>();
        if (name == "user") base.kind = Kind::User;
        else if (name == "cancel") base.kind = Kind::Cancel;
        else if (name == "fail") base.kind = Kind::Fail;
        else if (name == "none") base.kind = Kind::None;
        else throw std::invalid_argument("unknown provider answer: " + name);
    }
    if (auto it = j.find("userId"); it != j.end()) base.userId = it->get<std::string>();
    if (auto it = j.find("displayName"); it != j.end()) base.displayName = it->get<std::string>();
    if (auto it = j.find("error"); it != j.end()) base.error = it->get<std::string>();
    if (auto it = j.find("delay"); it != j.end()) base.delay = it->get<double>();
    // Checked after merging, so an inherited id counts: {"answer": "user"} passes when the base
    // has userId "u1" and throws when it has none.
    if (base.kind == Kind::User && base.userId.empty()) throw std::invalid_argument("a user answer needs a userId");
    return base;
}

void ProviderAnswer::schedule(std::function<void()> deliver) const {
    if (kind == Kind::None) return;
    // runLater drops negative delays, so they are raised to 0: -1 answers in the next frame, and
    // Kind::None alone means no answer.
    runLater(delay < 0 ? 0 : delay, std::move(deliver));
}

}  // namespace platform
