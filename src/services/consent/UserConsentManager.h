#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Singleton.h"
#include "engine/Task.h"
#include "services/consent/UserConsentContext.h"
#include "services/consent/UserConsentLocalization.h"
#include "services/consent/UserConsentSettings.h"

namespace game {

class GDPRWindowController;

// The consent flow: a background set-up step (country list, region, consent-platform status)
// and the visible steps in the settings' order: the privacy window, the consent-platform form
// where the region needs it, and the tracking step, which never runs on this platform.
class UserConsentManager : public engine::Singleton<UserConsentManager> {
public:
    static constexpr const char* ManagerVersion = "6.1.2";
    static constexpr const char* UmpVersion = "10.3.0";
    static constexpr double MaxTimeWaitingInit = 15;
    static constexpr double MaxTimeWaitingCmp = 20;
    static constexpr double MaxTimeWaitingFormLoad = 20;
    // Bound on the wait for the form's answer once it is shown.
    static constexpr double MaxTimeWaitingFormAnswer = 20;

    // The registered manager, created with its persistent object on first use. Throws when the
    // settings asset is missing or its steps are out of order.
    static UserConsentManager& Obtain();

    // Runs the flow; onFlowFinished is called once when it ends, whatever happened.
    void StartFlow(std::function<void()> onFlowFinished, bool isGpp);
    bool GdprConsent() const { return context_->GdprConsent(); }
    bool CmpIsReadyButNotShown() const;
    engine::Task<void> ShowGdprWindow(bool fromSettings, std::string languageCode);
    bool CloseGdprWindow();
    bool LastGdprWindowAccepted = false;

    std::function<void(const std::string&)> UcmStepFinishedCallback;
    UserConsentContext& Context() { return *context_; }
    UserConsentSettings& Settings() { return settings_; }
    UserConsentLocalization& Localization() { return localization_; }
    const std::string& Region() const { return region_; }

private:
    engine::Task<void> runFlow(std::function<void()> onFinished);
    engine::Task<void> initStep();
    engine::Task<void> gdprStep();
    engine::Task<void> cmpStep();
    engine::Task<void> runStep(const std::string& name);
    engine::Task<void> waitForUmp();
    void onUmpUpdated(const std::string& error, bool* timedOut);

    UserConsentSettings settings_;
    UserConsentLocalization localization_;
    std::unique_ptr<UserConsentContext> context_ = std::make_unique<UserConsentContext>(ManagerVersion);
    engine::Weak<GDPRWindowController> activeWindow_;
    bool activeWindowFromSettings_ = false;
    std::string region_;
};

}  // namespace game
