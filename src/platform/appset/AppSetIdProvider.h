#pragma once
#include <deque>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace platform {

// One scripted answer of the native app-set id provider: an id (onSuccess) or an error text
// (onError), after `delay` seconds of real time; a negative delay never answers.
struct AppSetAnswer {
    std::string id;
    std::string error;
    bool fails = false;
    double delay = 0.02;
};

// Stand-in of the phone platform's app-set id provider. Answers are taken in order; the last
// one repeats. Calls are counted.
class AppSetIdProvider {
public:
    explicit AppSetIdProvider(engine::Engine&) {}
    static AppSetIdProvider& get();

    // {"answers": [{"id": "...", "delay": s} | {"error": "...", "delay": s} | {"hang": true}]}
    void applyScript(const nlohmann::json& section);
    void setAnswers(std::deque<AppSetAnswer> answers) { answers_ = std::move(answers); }
    void setActivityAvailable(bool available) { activity_ = available; }
    bool activityAvailable() const { return activity_; }

    void getAppId(std::function<void(const std::string& id)> onSuccess,
                  std::function<void(const std::string& message)> onError);
    int requests() const { return requests_; }

private:
    std::deque<AppSetAnswer> answers_{{"5b2f9c1e-7a43-4d8e-9f10-2c6b8e4a1d37", "", false, 0.02}};
    bool activity_ = true;
    int requests_ = 0;
};

}  // namespace platform
