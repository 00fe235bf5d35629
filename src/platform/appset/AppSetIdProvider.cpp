/*
 * Answers app-set id requests from a scripted queue, one entry per request, delivered through
 * runLater. A script replaces the whole queue at once, after it has been read in full.
 */
#include "platform/appset/AppSetIdProvider.h"

#include <nlohmann/json.hpp>

#include "engine/util/JsonNumber.h"
#include "engine/Engine.h"
#include "platform/device/Deferred.h"

namespace platform {

AppSetIdProvider& AppSetIdProvider::get() { return engine::Engine::current().service<AppSetIdProvider>(); }

void AppSetIdProvider::applyScript(const nlohmann::json& s) {
    if (!s.contains("answers")) return;
    std::deque<AppSetAnswer> answers;
    for (const auto& a : s["answers"]) {
        AppSetAnswer answer;
        if (a.contains("delay")) answer.delay = engine::JsonNumber::get<double>(a["delay"], "delay");
        // Read after the delay so that it wins: {"delay": 1, "hang": true} ends as -1, which
        // runLater drops.
        if (a.contains("hang") && a["hang"].get<bool>()) answer.delay = -1;
        if (a.contains("error")) {
            answer.fails = true;
            answer.error = a["error"].get<std::string>();
        }
        if (a.contains("id")) answer.id = a["id"].get<std::string>();
        answers.push_back(answer);
    }
    if (!answers.empty()) answers_ = std::move(answers);
}

void AppSetIdProvider::getAppId(std::function<void(const std::string&)> onSuccess,
                                std::function<void(const std::string&)> onError) {
    ++requests_;
    AppSetAnswer a = answers_.empty() ? AppSetAnswer{} : answers_.front();
    // The last entry stays: with answers A and B, three requests get A, B, B.
    if (answers_.size() > 1) answers_.pop_front();
    // The answer is captured by value, since the queue may change before the delay ends.
    runLater(a.delay, [a, onSuccess = std::move(onSuccess), onError = std::move(onError)] {
        if (a.fails) {
            if (onError) onError(a.error);
        } else if (onSuccess) {
            onSuccess(a.id);
        }
    });
}

}  // namespace platform
