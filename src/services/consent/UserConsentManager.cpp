/*
 * Runs the consent flow at start-up as a set of coroutines. StartFlow launches runFlow, which
 * starts initStep in the background and works through the configured steps one after another. The
 * two sides meet in the shared context: initStep and the platform callback set CmpConsentStatus or
 * CmpInitializationError, and cmpStep polls these until one changes or time runs out. Platform
 * callbacks may arrive late or after the manager is gone, so they hold weak references and shared
 * state. Obtain must have built the manager before a flow can start.
 */
#include "services/consent/UserConsentManager.h"

#include <memory>

#include "engine/device/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/device/Network.h"
#include "platform/consent/ConsentPlatform.h"
#include "services/consent/FirebaseConsentManager.h"
#include "services/consent/GDPRWindowController.h"
#include "services/RegionCode.h"

namespace game {

using platform::ConsentStatus;

namespace {

constexpr const char* kPrefix = "[Quenro User Consent Manager] ";

void log(const std::string& text) { engine::log(kPrefix + text); }
void logError(const std::string& text) { engine::logError(kPrefix + text); }

double realNow() { return engine::Engine::current().clocks().realTime; }

}  // namespace

UserConsentManager& UserConsentManager::Obtain() {
    if (auto* m = TryInstance()) return *m;
    // Settings are loaded and checked before the object is created, so an exception here leaves no
    // half-built manager behind.
    auto settings = UserConsentSettings::Load();
    settings.CheckSteps();
    auto& engine = engine::Engine::current();
    auto& object = engine.createObject("UserConsentManager");
    engine.dontDestroyOnLoad(object);
    auto& manager = object.addComponent<UserConsentManager>();
    manager.settings_ = std::move(settings);
    manager.localization_ = UserConsentLocalization::Load();
    // The device code is normalized first, so that "en_US" becomes "en-us" and matches the "en-US"
    // entry without regard to case.
    manager.localization_.SetLanguage(
        UserConsentLocalization::NormalizeIso(engine.service<engine::Device>().info().languageCode));
    // These two texts repeat ManagerVersion and UmpVersion from the header, so change them
    // together.
    log("6.1.2 version initialized!");
    log("10.3.0 google admob UMP version initialized!");
    return manager;
}


bool UserConsentManager::CmpIsReadyButNotShown() const {
    // Known means anything but Unknown, so NotRequired also counts as ready here.
    return context_->CmpConsentStatus != ConsentStatus::Unknown && !context_->CmpInitializationError &&
           !context_->CmpEverShown();
}

void UserConsentManager::StartFlow(std::function<void()> onFlowFinished, bool isGpp) {
    // The mode must be set before runFlow starts, because initStep and cmpStep both branch on it.
    context_->IsGpp = isGpp;
    log(std::string("StartFlow called with isGpp: ") + (isGpp ? "True" : "False"));
    // Nobody awaits this task; the caller learns of the end through onFlowFinished.
    auto flow = runFlow(std::move(onFlowFinished));
    (void)flow;
}

engine::Task<void> UserConsentManager::runFlow(std::function<void()> onFinished) {
    std::string failure;
    try {
        // Set-up is started ahead of the loop so that its network waits overlap with the time the
        // player spends in the privacy window.
        auto init = initStep();
        for (const auto& step : settings_.steps) {
            auto run = runStep(step);
            co_await run;
        }
        // The flow does not count as finished until set-up has ended too, even if the visible
        // steps were quicker.
        co_await init;
    } catch (const std::exception& e) {
        // The message is carried out of the handler so that success and failure share the same
        // ending, and onFinished runs outside the try block, where its own exceptions are not
        // mistaken for a flow failure.
        failure = e.what();
    }
    if (!failure.empty()) logError("UCM flow exception: " + failure);
    else log("UCM flow finished!");
    if (onFinished) onFinished();
}

engine::Task<void> UserConsentManager::runStep(const std::string& name) {
    if (name == "GdprStep") {
        auto t = gdprStep();
        co_await t;
    } else if (name == "CmpStep") {
        auto t = cmpStep();
        co_await t;
    } else {
        // The tracking-permission steps are never ready on this platform.
        log(name + " is skipped!");
        // Leaving here bypasses UcmStepFinishedCallback, so listeners hear nothing of a skipped
        // name. A GdprStep or CmpStep that decides internally to do nothing still reports itself
        // finished.
        co_return;
    }
    if (UcmStepFinishedCallback) UcmStepFinishedCallback(name);
}

// ---- set-up step ----

void UserConsentManager::onUmpUpdated(const std::string& error, bool* timedOut) {
    // Once waitForUmp has given up, the flow has already acted on the error flag, and a late
    // answer must not change the status under it.
    if (*timedOut) {
        log("Google UMP responded after timeout, ignoring.");
        return;
    }
    if (!error.empty()) {
        log("Error updating consent information: " + error);
        // The status stays Unknown; it is this flag that releases the waits in waitForUmp and
        // cmpStep.
        context_->CmpInitializationError = true;
        return;
    }
    auto status = platform::ConsentPlatform::get().consentStatus();
    if (context_->CmpEverShown()) {
        // A stored answer from the last 30 days stands; the form is not shown again.
        context_->CmpConsentStatus = ConsentStatus::Obtained;
        return;
    }
    // This point is reached only for a listed country where the form was not shown before, so the
    // setup outranks the provider: both answers are turned into Required and cmpStep will show the
    // form.
    if (status == ConsentStatus::NotRequired || status == ConsentStatus::Obtained) {
        log("Force init CMP, since region is not EU&UK but require CMP in setup.");
        log(std::string("Result from provider is ") + platform::ToString(status));
        context_->CmpConsentStatus = ConsentStatus::Required;
    } else {
        // If the provider itself reports Unknown, nothing is released and the waits run on to
        // their time limits.
        context_->CmpConsentStatus = status;
        log(std::string("CMP consent status received from provider: ") + platform::ToString(status));
    }
}

engine::Task<void> UserConsentManager::waitForUmp() {
    // The flag is shared with the callback because the answer may arrive after this coroutine has
    // finished and its locals are gone.
    auto timedOut = std::make_shared<bool>(false);
    engine::Weak<UserConsentManager> self(this);
    platform::ConsentPlatform::get().requestConsentInfoUpdate([self, timedOut](const std::string& error) {
        if (auto* m = self.get()) m->onUmpUpdated(error, timedOut.get());
    });
    UserConsentContext* ctx = context_.get();
    double start = realNow();
    auto wait = engine::waitUntil([ctx, start] {
        return ctx->CmpConsentStatus != ConsentStatus::Unknown || ctx->CmpInitializationError ||
               realNow() - start > MaxTimeWaitingInit;
    });
    co_await wait;
    // The wait can end for three reasons; if neither status nor error has changed, it was the
    // clock. Raising the error flag then also frees cmpStep, which would otherwise wait for its
    // own limit.
    if (ctx->CmpConsentStatus == ConsentStatus::Unknown && !ctx->CmpInitializationError) {
        *timedOut = true;
        logError("Init step timed out waiting for Google UMP response.");
        ctx->CmpInitializationError = true;
    }
}

engine::Task<void> UserConsentManager::initStep() {
    context_->SaveVersionOfUcmAsCurrent();
    // The list and the region are requested side by side, and both must be complete before the
    // country check below compares one with the other.
    auto countries = settings_.UpdateCountries();
    auto region = RegionCode::Get(settings_.regionEndpoint, settings_.debugBuild);
    co_await countries;
    region_ = co_await region;
    log("Region is: " + region_);
    auto& bridge = FirebaseConsentManager::get();
    // This mode settles everything here: the status becomes NotRequired, all four signals are
    // denied and the provider is not asked.
    if (context_->IsGpp) {
        log("GPP mode: skipping CMP initialization, denying Firebase consent signals, enabling analytics collection.");
        context_->CmpConsentStatus = ConsentStatus::NotRequired;
        bridge.SetConsentSignals(false, false, false, false);
        co_return;
    }
    // A player who has already seen the form takes the provider path even in an unlisted country,
    // so that the earlier answer is applied instead of the blanket grant in this branch.
    if (!context_->CmpEverShown() && !settings_.IsCmpRequiredForCountry(region_)) {
        log("Module decided, that CMP not required! Region is: " + region_);
        context_->CmpConsentStatus = ConsentStatus::NotRequired;
        bridge.SetConsentSignals(true, true, true, true);
    } else {
        auto ump = waitForUmp();
        co_await ump;
    }
    // This runs even if the provider failed or timed out, so an earlier answer still counts. The
    // status can then be Obtained while the error flag is set, which is why cmpStep tests the flag
    // first.
    if (context_->CmpEverShown()) {
        log("CMP was shown once, so we'll skip showing cmp!");
        context_->CmpConsentStatus = ConsentStatus::Obtained;
        bridge.ApplyConsentFromUmp();
    }
}

// ---- privacy window ----

engine::Task<void> UserConsentManager::gdprStep() {
    const std::string& version = settings_.termsPrivacyVersion;
    log("Gdpr step started");
    log("Terms & Privacy version: " + version);
    // An accepted version equal to the configured one ends the step, so changing
    // termsPrivacyVersion in the settings is what asks players again.
    if (context_->IsTermsPrivacyVersionMatch(version)) {
        log("Found GDPR consent, skip the step.");
        co_return;
    }
    log("No accepted Terms & Privacy version found, starting custom GDPR window flow.");
    context_->SetGdprShownThisTime();
    auto show = ShowGdprWindow(false, "");
    co_await show;
    // The flag was reset by ShowGdprWindow and set by the window's callback, so it describes the
    // window just closed.
    if (LastGdprWindowAccepted) {
        context_->SaveTermsPrivacyVersion(version);
    } else {
        // A player who did not accept these terms is not counted as consenting.
        context_->SetGdprConsent(false);
        log("GDPR window was closed without acceptance; Terms & Privacy version not saved.");
    }
}

engine::Task<void> UserConsentManager::ShowGdprWindow(bool fromSettings, std::string languageCode) {
    // The language change outlasts this window, since localization_ is kept. The code is not
    // normalized here, so pass the hyphenated form: "de-DE" can match, "de_DE" cannot.
    if (!languageCode.empty()) localization_.SetLanguage(languageCode);
    // Cleared first, so that an acceptance from an earlier window cannot be read as the answer to
    // this one.
    LastGdprWindowAccepted = false;
    auto& object = engine::Engine::current().createObject("GDPRWindow");
    engine::Engine::current().dontDestroyOnLoad(object);
    auto& window = object.addComponent<GDPRWindowController>();
    activeWindow_ = &window;
    activeWindowFromSettings_ = fromSettings;
    auto confirmed = std::make_shared<bool>(false);
    engine::Weak<UserConsentManager> self(this);
    engine::Weak<GDPRWindowController> windowRef(&window);
    engine::Weak<engine::GameObject> objectRef(&object);
    window.Initialize(
        [self, windowRef, objectRef, confirmed, fromSettings](bool accepted) {
            *confirmed = true;
            // The confirmation is set before this check, so the waiting coroutine is released
            // whichever way the callback goes on.
            auto* m = self.get();
            if (!m) return;
            m->LastGdprWindowAccepted = accepted;
            // Another window may have been opened meanwhile; only the reference to this one is
            // cleared.
            if (m->activeWindow_.get() == windowRef.get()) m->activeWindow_ = nullptr;
            // A window opened from settings only shows the terms, so closing it neither grants nor
            // withdraws the recorded consent.
            if (!fromSettings) {
                if (accepted) {
                    m->context_->SetGdprConsent(true);
                    log("GDPR consent received!");
                } else {
                    log("GDPR window closed without acceptance (destroyed); consent not recorded.");
                }
            }
            // The object may already be gone when the callback comes from its destruction, hence
            // the weak reference.
            if (auto* o = objectRef.get()) engine::Engine::current().destroy(*o);
        },
        {localization_.GetGDPRHeaderLocalized(), localization_.GetGDPRDescriptionLocalized(settings_.companyName),
         localization_.GetGDPRTermsButtonTextLocalized(), localization_.GetGDPRPrivacyButtonTextLocalized(),
         localization_.GetAcceptText(), settings_.termsLink, settings_.privacyLink},
        {localization_.GetIsHindi(), localization_.IsOverflowRequired(), localization_.GetIsThai(),
         localization_.GetIsArabic(), settings_.companyName, "", ""});
    if (!fromSettings) log("GDPR window is shown! Wait for confirmation");
    // The raw pointer stays valid because confirmed lives in this coroutine's frame for the whole
    // wait. There is no time limit: the step lasts until the window reports back.
    bool* done = confirmed.get();
    auto wait = engine::waitUntil([done] { return *done; });
    co_await wait;
}

bool UserConsentManager::CloseGdprWindow() {
    auto* window = activeWindow_.get();
    if (!window) {
        log("GDPR window controller not initialized!");
        return false;
    }
    // The start-up window must be answered by the player, so only one opened from settings can be
    // closed from outside.
    if (!activeWindowFromSettings_) {
        log("Active GDPR window was not opened from settings!");
        return false;
    }
    window->Close();
    return true;
}

// ---- consent-platform form ----

engine::Task<void> UserConsentManager::cmpStep() {
    log("CMP step started.");
    if (context_->IsGpp) {
        log("GPP mode: CMP step skipped.");
        co_return;
    }
    UserConsentContext* ctx = context_.get();
    double waited = 0;
    if (!engine::Network::get().reachable()) {
        log("CMP step waiting is set to 0, since there is no internet connection. We shouldn't wait.");
        waited = MaxTimeWaitingCmp;
    }
    // Offline, the start is moved back by the full limit: at time 100 it becomes 80, so the wait
    // ends as soon as the clock passes 100. A status that is already known still ends it at once
    // and is used.
    double start = realNow() - waited;
    auto wait = engine::waitUntil([ctx, start] {
        return ctx->CmpConsentStatus != ConsentStatus::Unknown || ctx->CmpInitializationError ||
               realNow() - start > MaxTimeWaitingCmp;
    });
    co_await wait;
    if (ctx->CmpConsentStatus == ConsentStatus::Unknown && !ctx->CmpInitializationError) {
        log("CMP step skipped because of timeout. Probably poor internet connection.");
        co_return;
    }
    if (ctx->CmpInitializationError) {
        if (ctx->CmpEverShown())
            log("CMP step skipped: Ump initialization failed (e.g. no connection), but CMP was already shown before. "
                "Using previously stored consent.");
        else
            logError("CMP step skipped. Ump initialization error! See logs above.");
        co_return;
    }
    // Only Required leads to the form; NotRequired and Obtained end the step here.
    if (ctx->CmpConsentStatus != ConsentStatus::Required) {
        log(std::string("CMP step skipped because consent status: ") + platform::ToString(ctx->CmpConsentStatus));
        co_return;
    }
    log("Try load and show consent form.");
    struct FormState {
        bool loading = true, loadTimedOut = false, answered = false;
    };
    // The state is shared by this coroutine and both callbacks, which can outlive it.
    auto form = std::make_shared<FormState>();
    engine::Weak<UserConsentManager> self(this);
    platform::ConsentPlatform::get().loadConsentForm([self, form](const std::string& error) {
        auto* m = self.get();
        if (!m) return;
        // A form that loads after the limit must not pop up once the start-up has moved on.
        if (form->loadTimedOut) {
            log("Consent form Load callback fired after timeout, ignoring.");
            return;
        }
        if (!error.empty()) {
            m->context_->CmpInitializationError = true;
            logError("Error loading consent form: " + error);
            return;
        }
        // Clearing this before showing ends the load limit and lets the loop below start timing
        // the answer.
        form->loading = false;
        platform::ConsentPlatform::get().showConsentForm([self, form](const std::string& showError) {
            auto* mm = self.get();
            if (!mm) return;
            form->answered = true;
            if (!showError.empty()) {
                mm->context_->CmpInitializationError = true;
                logError("Error showing consent form: " + showError);
                return;
            }
            // Any status other than Required ends the frame loop below.
            mm->context_->CmpConsentStatus = platform::ConsentPlatform::get().consentStatus();
            mm->context_->SetCmpShownThisTime();
            log("Consent form loaded and shown. Consent status: is " +
                std::to_string(static_cast<int>(mm->context_->CmpConsentStatus)));
        });
    });
    FormState* f = form.get();
    double loadStart = realNow();
    double shownAt = -1;
    // The callbacks only change shared state; this loop notices it once a frame and applies two
    // limits in turn, first for loading and then for the answer.
    while (ctx->CmpConsentStatus == ConsentStatus::Required && !ctx->CmpInitializationError) {
        double now = realNow();
        if (f->loading && now - loadStart > MaxTimeWaitingFormLoad) {
            f->loadTimedOut = true;
            log("CMP form load timed out.");
            ctx->CmpInitializationError = true;
            break;
        }
        // The value -1 means not yet loaded. If loading is first seen finished at 105, the answer
        // limit is passed after 125.
        if (!f->loading && shownAt < 0) shownAt = now;
        // A form that never answers must not hold up the start-up.
        if (shownAt >= 0 && now - shownAt > MaxTimeWaitingFormAnswer) {
            logError("CMP form answer timed out.");
            ctx->CmpInitializationError = true;
            break;
        }
        auto next = engine::nextFrame();
        co_await next;
    }
    FirebaseConsentManager::get().ApplyConsentFromUmp();
    log("CMP consent is done.");
    // A timeout or error also reaches this point, so only a run without the error flag is marked
    // as answered.
    if (!ctx->CmpInitializationError) ctx->SetCmpAnswered();
}

}  // namespace game
