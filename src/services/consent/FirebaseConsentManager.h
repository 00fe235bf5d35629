#pragma once
#include <string>

#include "engine/Task.h"

namespace engine {
class Engine;
}

namespace game {

// Passes the consent outcome to Firebase Analytics as its four consent signals. Calls that
// Firebase refuses because it has not started are kept and retried once a second, 60 times.
// Collection follows the analytics-storage signal, so a player who declined is never collected.
class FirebaseConsentManager {
public:
    static constexpr int MaxRetryAttempts = 60;
    static constexpr double kRetryInterval = 1.0;

    explicit FirebaseConsentManager(engine::Engine&) {}
    static FirebaseConsentManager& get();

    void SetConsentSignals(bool analyticsStorage, bool adStorage, bool adUserData, bool adPersonalization);
    void ApplyConsentFromUmp();
    void SetConsent(bool granted) { SetConsentSignals(granted, granted, granted, granted); }
    void SetAnalyticsCollectionEnabled(bool enabled);
    void ApplyPendingConsent();
    bool FirebaseAvailable() { return true; }
    std::string GetAndroidDefaultSharedPrefsString(const std::string& key, const std::string& defaultValue);

    bool HasPendingConsent() const { return hasPendingConsent_; }

private:
    engine::Task<void> consentRetryLoop();
    engine::Task<void> collectionRetryLoop();

    bool hasPendingConsent_ = false;
    bool hasPendingCollection_ = false;
    bool retryRunning_ = false;
    bool retryCollectionRunning_ = false;
    bool pendingCollectionValue_ = true;
    bool pending_[4] = {false, false, false, false};
};

}  // namespace game
