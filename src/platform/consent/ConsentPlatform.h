#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace platform {

// Consent status values of the consent platform.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ToString(ConsentStatus status);

// How one scripted call answers: after `delay` seconds of real time (negative: never), with
// an error text (empty: success).
struct ConsentAnswer {
    double delay = 0.05;
    std::string error;
};

// How the scripted player answers the game's privacy window: accept, close without accepting,
// or leave it open; after `delay` seconds of real time.
struct PrivacyWindowAnswer {
    enum class Kind { Accept, Close, None } kind = Kind::Accept;
    double delay = 0.5;
};

// Stand-in of the consent-platform form (the ad network's user-messaging platform) and of the
// phone's default shared preferences it writes ("IABTCF_PurposeConsents"). Callbacks arrive on
// the main thread in a later frame; every call is recorded.
class ConsentPlatform {
public:
    using Done = std::function<void(const std::string& error)>;

    explicit ConsentPlatform(engine::Engine&) {}
    static ConsentPlatform& get();

    // Script: {"status": "Required", "update": {"delay": s, "error": ""}, "load": {...},
    // "show": {...}, "statusAfterShow": "Obtained", "purposeConsents": "1111",
    // "privacyOptionsRequired": false, "sharedPrefsFail": false,
    // "privacyWindow": {"answer": "accept"|"close"|"none", "delay": s}}
    void applyScript(const nlohmann::json& section);
    void setUpdateAnswer(ConsentStatus status, ConsentAnswer answer) { updateStatus_ = status; update_ = answer; }
    void setLoadAnswer(ConsentAnswer answer) { load_ = answer; }
    void setShowAnswer(ConsentAnswer answer) { show_ = answer; }
    void setStatusAfterShow(ConsentStatus status) { afterShow_ = status; }
    void setPurposeConsentsAfterShow(std::string value) { purposeAfterShow_ = std::move(value); }
    void setSharedPrefsFail(bool fail) { sharedPrefsFail_ = fail; }
    void setStoredPurposeConsents(std::string value) { purposeConsents_ = std::move(value); }
    void setPrivacyWindowAnswer(PrivacyWindowAnswer answer) { windowAnswer_ = answer; }
    const PrivacyWindowAnswer& privacyWindowAnswer() const { return windowAnswer_; }

    void requestConsentInfoUpdate(Done done);
    ConsentStatus consentStatus() const { return status_; }
    bool privacyOptionsRequired() const { return privacyOptionsRequired_; }
    void loadConsentForm(Done done);
    void showConsentForm(Done done);
    void reset();

    // The default shared preferences string; throws std::runtime_error when scripted to fail.
    std::string sharedPrefsString(const std::string& key, const std::string& fallback) const;

    const std::vector<std::string>& calls() const { return calls_; }
    int formsShown() const { return formsShown_; }
    // The form is on screen from its show call until the show's answer.
    bool formOnScreen() const { return formOnScreen_; }

private:
    void answer(const ConsentAnswer& a, Done done, std::function<void()> onSuccess);

    ConsentStatus status_ = ConsentStatus::Unknown;
    ConsentStatus updateStatus_ = ConsentStatus::Required;
    ConsentStatus afterShow_ = ConsentStatus::Obtained;
    ConsentAnswer update_, load_, show_;
    std::string purposeAfterShow_ = "1111111111";
    std::string purposeConsents_;
    bool privacyOptionsRequired_ = false;
    bool sharedPrefsFail_ = false;
    PrivacyWindowAnswer windowAnswer_;
    int formsShown_ = 0;
    bool formOnScreen_ = false;
    std::vector<std::string> calls_;
};

}  // namespace platform
