/*
 * Keeps consent answers in the preference store, so that they outlast a run, and answers questions
 * about them. Each change is saved at once. The CMP answer is stored as a UTC time in text form,
 * which CmpEverShown parses back to judge its age.
 */
#include "services/consent/UserConsentContext.h"

#include <chrono>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

engine::Prefs& prefs() { return engine::Prefs::get(); }

// A day that exists in the calendar: 31 February and 30 February do not.
bool isCalendarDate(int year, int month, int day) {
    // The range checks come before the casts to unsigned, which would turn negative values into
    // large ones. The calendar check then settles month lengths and leap years.
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}
        .ok();
}

void setAndSave(const std::string& key, const std::string& value) {
    prefs().setString(key, value);
    prefs().save();
}

}  // namespace

bool UserConsentContext::GdprConsent() const { return prefs().getInt(kConsentKey, 0) > 0; }

void UserConsentContext::SetGdprConsent(bool consent) {
    // A refusal removes the key, so afterwards GdprEverAnswered returns false, just as it does for
    // a player who was never asked.
    if (consent) prefs().setInt(kConsentKey, 1);
    else prefs().deleteKey(kConsentKey);
    prefs().save();
}

bool UserConsentContext::GdprEverAnswered() const { return prefs().hasKey(kConsentKey); }
bool UserConsentContext::AttEverAnswered() const { return prefs().hasKey(kAttKey); }

bool UserConsentContext::CmpEverShown() const {
    std::string stored = prefs().getString(kCmpKey, "");
    if (stored.empty()) return false;
    auto when = ParseInvariant(stored);
    // Deleting an unreadable time makes later calls stop at the empty check above.
    if (!when) {
        prefs().deleteKey(kCmpKey);
        prefs().save();
        return false;
    }
    auto now = engine::Engine::current().wallClock().utcNow();
    // Dividing by 86400.0 keeps fractions of a day: an answer 29.5 days old still counts, one
    // exactly 30 days old does not.
    double days = std::chrono::duration<double>(now - *when).count() / 86400.0;
    return days < kCmpAnswerDays;
}

void UserConsentContext::SetAttAnswered() {
    prefs().setInt(kAttKey, 1);
    prefs().save();
}

void UserConsentContext::SetCmpAnswered() {
    setAndSave(kCmpKey, FormatInvariant(engine::Engine::current().wallClock().utcNow()));
}

void UserConsentContext::ResetCmpAnswered() {
    prefs().deleteKey(kCmpKey);
    prefs().save();
}

void UserConsentContext::SaveVersionOfUcmAsCurrent() {
    setAndSave(kVersionKey, version);
    engine::log("[Quenro User Consent Manager] Save current version of UCM: " + version + "!");
}

bool UserConsentContext::IsTermsPrivacyVersionMatch(const std::string& termsVersion) const {
    std::string stored = prefs().getString(kTermsVersionKey, "");
    // An empty stored value means nothing was saved, so it does not match even an empty
    // termsVersion.
    return !stored.empty() && stored == termsVersion;
}

void UserConsentContext::SaveTermsPrivacyVersion(const std::string& termsVersion) {
    setAndSave(kTermsVersionKey, termsVersion);
}

std::string UserConsentContext::FormatInvariant(engine::SystemTime utc) {
    auto d = engine::DateTime::fromTime(utc);
    char buf[32];
    // Month comes first and fields are zero-padded, as in "03/07/2025 09:05:00". ParseInvariant
    // reads the same order, so the two must change together.
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d.month, d.day, d.year, d.hour, d.minute, d.second);
    return buf;
}

std::optional<engine::SystemTime> UserConsentContext::ParseInvariant(const std::string& text) {
    engine::DateTime d;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &d.month, &d.day, &d.year, &d.hour, &d.minute,
                        &d.second, &tail);
    // The final %c catches trailing text: a clean match fills six fields, an extra character makes
    // seven, and a cut-off text fewer than six.
    if (n != 6) return std::nullopt;
    if (!isCalendarDate(d.year, d.month, d.day) || d.hour < 0 || d.hour > 23 || d.minute < 0 || d.minute > 59 ||
        d.second < 0 || d.second > 59)
        return std::nullopt;
    return d.toTime();
}

// Uses the device's local day, unlike the UTC time stored for the CMP answer.
std::string UserConsentContext::LocalDate() {
    auto d = engine::Engine::current().wallClock().localDateTime();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

}  // namespace game
