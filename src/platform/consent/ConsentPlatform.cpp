/*
 * Plays the consent flow from scripted answers. applyScript fills the answers and the values that
 * take effect on success; the update, load and show calls log themselves and hand their answer to
 * one shared helper, which defers it through runLater. The live status and purpose string change
 * when a successful answer arrives, not when the call is made, so callers must wait for their
 * callback before reading them. Nothing here enforces the order of update, load and show.
 */
#include "platform/consent/ConsentPlatform.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/util/JsonNumber.h"
#include "engine/Engine.h"
#include "platform/device/Deferred.h"

namespace platform {

namespace {

// Names match exactly, including case, and are the same ones ToString returns, so a status
// survives the round trip. An unknown name throws, which applyDeviceProfile turns into its error
// text.
ConsentStatus parseStatus(const std::string& name) {
    if (name == "NotRequired") return ConsentStatus::NotRequired;
    if (name == "Required") return ConsentStatus::Required;
    if (name == "Obtained") return ConsentStatus::Obtained;
    if (name == "Unknown") return ConsentStatus::Unknown;
    throw std::invalid_argument("unknown consent status: " + name);
}

// The current answer comes in by value and absent keys keep its fields: {"error": "x"} on a
// default answer gives delay 0.05 with error "x".
ConsentAnswer parseAnswer(const nlohmann::json& j, ConsentAnswer a) {
    // A null delay also means never, and "hang" below overrides a number given here.
    if (j.contains("delay")) a.delay = j["delay"].is_null() ? -1 : engine::JsonNumber::get<double>(j["delay"], "delay");
    if (j.contains("hang") && j["hang"].get<bool>()) a.delay = -1;
    if (j.contains("error")) a.error = j["error"].get<std::string>();
    return a;
}

}  // namespace

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

ConsentPlatform& ConsentPlatform::get() { return engine::Engine::current().service<ConsentPlatform>(); }

// Keys take effect one by one, so when a later key throws, the earlier ones stay changed.
void ConsentPlatform::applyScript(const nlohmann::json& s) {
    if (s.contains("status")) updateStatus_ = parseStatus(s["status"].get<std::string>());
    if (s.contains("update")) update_ = parseAnswer(s["update"], update_);
    if (s.contains("load")) load_ = parseAnswer(s["load"], load_);
    if (s.contains("show")) show_ = parseAnswer(s["show"], show_);
    if (s.contains("statusAfterShow")) afterShow_ = parseStatus(s["statusAfterShow"].get<std::string>());
    if (s.contains("purposeConsents")) purposeAfterShow_ = s["purposeConsents"].get<std::string>();
    if (s.contains("privacyOptionsRequired")) privacyOptionsRequired_ = s["privacyOptionsRequired"].get<bool>();
    if (s.contains("sharedPrefsFail")) sharedPrefsFail_ = s["sharedPrefsFail"].get<bool>();
    if (s.contains("privacyWindow")) {
        const auto& w = s["privacyWindow"];
        if (w.contains("delay")) windowAnswer_.delay = engine::JsonNumber::get<double>(w["delay"], "delay");
        if (w.contains("answer")) {
            auto a = w["answer"].get<std::string>();
            if (a == "accept") windowAnswer_.kind = PrivacyWindowAnswer::Kind::Accept;
            else if (a == "close") windowAnswer_.kind = PrivacyWindowAnswer::Kind::Close;
            else if (a == "none") windowAnswer_.kind = PrivacyWindowAnswer::Kind::None;
            else throw std::invalid_argument("unknown privacy window answer: " + a);
        }
    }
}

void ConsentPlatform::answer(const ConsentAnswer& a, Done done, std::function<void()> onSuccess) {
    // Copies the error text because the member it comes from may be rescripted before delivery.
    // onSuccess runs ahead of done so that the caller's callback already sees the new status.
    runLater(a.delay, [error = a.error, done = std::move(done), onSuccess = std::move(onSuccess)] {
        if (error.empty() && onSuccess) onSuccess();
        if (done) done(error);
    });
}

void ConsentPlatform::requestConsentInfoUpdate(Done done) {
    calls_.push_back("requestConsentInfoUpdate");
    // updateStatus_ is read at delivery, so a status scripted while the request is pending still
    // counts.
    answer(update_, std::move(done), [this] { status_ = updateStatus_; });
}

void ConsentPlatform::loadConsentForm(Done done) {
    calls_.push_back("loadConsentForm");
    answer(load_, std::move(done), {});
}

void ConsentPlatform::showConsentForm(Done done) {
    calls_.push_back("showConsentForm");
    // Set at once rather than on the answer; a show that never answers therefore leaves the form
    // on screen.
    formOnScreen_ = true;
    answer(show_, [this, done = std::move(done)](const std::string& error) {
        // Cleared before the caller's callback, which may check formOnScreen() or show the form
        // again. An error also clears it, but leaves the status, the purpose string and
        // formsShown_ as they were.
        formOnScreen_ = false;
        if (done) done(error);
    }, [this] {
        ++formsShown_;
        status_ = afterShow_;
        purposeConsents_ = purposeAfterShow_;
    });
}

// Forgets the player's state alone: scripted answers, the count of shown forms and the call log
// survive, so the flow can be played again.
void ConsentPlatform::reset() {
    calls_.push_back("reset");
    status_ = ConsentStatus::Unknown;
    purposeConsents_.clear();
}

std::string ConsentPlatform::sharedPrefsString(const std::string& key, const std::string& fallback) const {
    if (sharedPrefsFail_) throw std::runtime_error("shared preferences unavailable");
    // An empty stored string counts as absent, so after reset() the caller gets its fallback.
    if (key == "IABTCF_PurposeConsents" && !purposeConsents_.empty()) return purposeConsents_;
    return fallback;
}

}  // namespace platform
