/*
 * Turns consent decisions into Firebase Analytics settings and holds on to them while Firebase is
 * not ready. A setter tries at once; if Firebase reports that it is not initialized, the values go
 * into pending fields and a coroutine tries again after each wait. Consent and collection have
 * separate flags, values and loops, so one can wait or give up without the other. The running
 * flags keep a second loop of the same kind from starting.
 */
#include "services/consent/FirebaseConsentManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "platform/consent/ConsentPlatform.h"
#include "platform/firebase/Analytics.h"

namespace game {

namespace {

constexpr const char* kPrefix = "[Quenro User Consent Manager] [Firebase Consent Manager] ";

const char* status(bool granted) { return granted ? "Granted" : "Denied"; }
const char* boolText(bool b) { return b ? "True" : "False"; }

}  // namespace

FirebaseConsentManager& FirebaseConsentManager::get() { return engine::Engine::current().service<FirebaseConsentManager>(); }

void FirebaseConsentManager::SetConsentSignals(bool a, bool s, bool u, bool p) {
    auto& analytics = platform::Analytics::get();
    try {
        analytics.setConsent({{"AnalyticsStorage", status(a)},
                              {"AdStorage", status(s)},
                              {"AdUserData", status(u)},
                              {"AdPersonalization", status(p)}});
        engine::log(std::string(kPrefix) + "Consent signals applied: analytics=" + boolText(a) + " adStorage=" +
                    boolText(s) + " adUserData=" + boolText(u) + " adPersonalization=" + boolText(p));
        // Collection only with the analytics signal and the player's own privacy consent.
        analytics.setCollectionEnabledChecked(a && engine::Prefs::get().getInt("cons", 0) > 0);
    } catch (const platform::FirebaseNotInitialized&) {
        // Stored in parameter order, because ApplyPendingConsent passes them back by index. A
        // later refused call overwrites them, so the newest refused choice is the one retried.
        pending_[0] = a;
        pending_[1] = s;
        pending_[2] = u;
        pending_[3] = p;
        hasPendingConsent_ = true;
        engine::logWarning(std::string(kPrefix) + "Firebase not yet initialized. Will retry automatically.");
        // On a retry this runs inside the loop with retryRunning_ already set, so raising
        // hasPendingConsent_ is enough to make that loop go round again.
        if (!retryRunning_) {
            auto loop = consentRetryLoop();
            (void)loop;
        }
    } catch (const std::exception& e) {
        engine::logError(std::string(kPrefix) + "Failed to set consent: " + e.what());
    }
}

engine::Task<void> FirebaseConsentManager::consentRetryLoop() {
    retryRunning_ = true;
    int attempts = 0;
    while (hasPendingConsent_) {
        // Checked before the wait, so the 60th attempt still runs. With one second before each
        // try, the loop gives up after about 60 seconds, and only if that last attempt raised the
        // flag again.
        if (attempts >= MaxRetryAttempts) {
            hasPendingConsent_ = false;
            engine::logWarning(std::string(kPrefix) + "Gave up waiting for Firebase after 60s.");
            break;
        }
        auto wait = engine::waitRealtime(kRetryInterval);
        co_await wait;
        ++attempts;
        ApplyPendingConsent();
    }
    retryRunning_ = false;
}

void FirebaseConsentManager::ApplyPendingConsent() {
    if (!hasPendingConsent_) return;
    // Cleared before the call because SetConsentSignals raises it again if Firebase still refuses.
    // Clearing it afterwards would drop that request and end the retries.
    hasPendingConsent_ = false;
    engine::log(std::string(kPrefix) + "Applying pending consent after Firebase init.");
    SetConsentSignals(pending_[0], pending_[1], pending_[2], pending_[3]);
}

void FirebaseConsentManager::SetAnalyticsCollectionEnabled(bool enabled) {
    try {
        platform::Analytics::get().setCollectionEnabledChecked(enabled);
        hasPendingCollection_ = false;
        engine::log(std::string(kPrefix) + "Analytics collection enabled: " + boolText(enabled));
    } catch (const platform::FirebaseNotInitialized&) {
        hasPendingCollection_ = true;
        pendingCollectionValue_ = enabled;
        engine::logWarning(std::string(kPrefix) + "Firebase not yet initialized. Will retry enabling analytics collection.");
        if (!retryCollectionRunning_) {
            auto loop = collectionRetryLoop();
            (void)loop;
        }
    } catch (const std::exception& e) {
        engine::logError(std::string(kPrefix) + "Failed to set analytics collection: " + e.what());
    }
}

engine::Task<void> FirebaseConsentManager::collectionRetryLoop() {
    retryCollectionRunning_ = true;
    int attempts = 0;
    while (hasPendingCollection_) {
        if (attempts >= MaxRetryAttempts) {
            hasPendingCollection_ = false;
            engine::logWarning(std::string(kPrefix) + "Gave up waiting for Firebase to enable analytics collection after 60s.");
            break;
        }
        auto wait = engine::waitRealtime(kRetryInterval);
        co_await wait;
        ++attempts;
        // Lowered first so that only another not-initialized refusal raises it again; other
        // exceptions are logged and the loop ends.
        hasPendingCollection_ = false;
        SetAnalyticsCollectionEnabled(pendingCollectionValue_);
    }
    retryCollectionRunning_ = false;
}

std::string FirebaseConsentManager::GetAndroidDefaultSharedPrefsString(const std::string& key,
                                                                       const std::string& defaultValue) {
    // A failed read looks the same to the caller as a missing key. ApplyConsentFromUmp passes an
    // empty default, so a failure there leaves the signals as they were.
    try {
        return platform::ConsentPlatform::get().sharedPrefsString(key, defaultValue);
    } catch (const std::exception& e) {
        engine::logError(std::string(kPrefix) + "Failed to read " + key + " from Android SharedPreferences: " + e.what());
        return defaultValue;
    }
}

void FirebaseConsentManager::ApplyConsentFromUmp() {
    std::string s = GetAndroidDefaultSharedPrefsString("IABTCF_PurposeConsents", "");
    if (s.empty()) {
        engine::log(std::string(kPrefix) + "IABTCF_PurposeConsents is empty, skipping consent apply.");
        return;
    }
    // The string holds one character per purpose, starting with purpose 1, so purpose 4 sits at
    // index 3 and needs at least four characters. For example, "1001" grants all four signals,
    // while "1110" or "1" grants the first three and denies ad personalization.
    bool purpose1 = s[0] == '1';
    bool purpose4 = s.size() >= 4 && s[3] == '1';
    engine::log(std::string(kPrefix) + "IABTCF_PurposeConsents: " + s + ", purpose1=" + boolText(purpose1) +
                ", purpose4=" + boolText(purpose4));
    SetConsentSignals(purpose1, purpose1, purpose1, purpose1 && purpose4);
}

}  // namespace game
