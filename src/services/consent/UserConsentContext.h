#pragma once
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "platform/consent/ConsentPlatform.h"

namespace game {

// The consent state of one flow and the stored answers in the preference store.
class UserConsentContext {
public:
    static constexpr const char* kConsentKey = "cons";
    static constexpr const char* kAttKey = "consatt";
    static constexpr const char* kCmpKey = "conscmp";
    static constexpr const char* kVersionKey = "consver";
    static constexpr const char* kTermsVersionKey = "constpver";
    static constexpr double kCmpAnswerDays = 30;

    explicit UserConsentContext(std::string version) : version(std::move(version)) {}

    platform::ConsentStatus CmpConsentStatus = platform::ConsentStatus::Unknown;
    bool CmpInitializationError = false;
    bool IsGpp = false;
    std::string version;

    bool GdprConsent() const;
    void SetGdprConsent(bool consent);  // false deletes the stored answer
    bool GdprEverAnswered() const;
    bool AttEverAnswered() const;
    bool CmpEverShown() const;  // an answer from the last 30 days; an unreadable one is deleted
    void SetAttAnswered();
    void SetCmpAnswered();
    void ResetCmpAnswered();
    void SaveVersionOfUcmAsCurrent();
    bool IsTermsPrivacyVersionMatch(const std::string& termsVersion) const;
    void SaveTermsPrivacyVersion(const std::string& termsVersion);

    void SetGdprShownThisTime() { gdprShown_ = true; }
    void SetCmpShownThisTime() { cmpShown_ = true; }
    void SetAttShownThisTime() { attShown_ = true; }
    bool IsGdprShownThisTime() const { return gdprShown_; }
    bool IsCmpShownThisTime() const { return cmpShown_; }
    bool IsAttShownThisTime() const { return attShown_; }

    // "MM/dd/yyyy HH:mm:ss", the invariant culture's general date-time form.
    static std::string FormatInvariant(engine::SystemTime utc);
    static std::optional<engine::SystemTime> ParseInvariant(const std::string& text);
    // Today's local date, "yyyy-MM-dd".
    static std::string LocalDate();

private:
    bool gdprShown_ = false, cmpShown_ = false, attShown_ = false;
};

}  // namespace game
