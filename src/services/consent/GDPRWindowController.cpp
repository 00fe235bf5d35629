/*
 * Builds the privacy window in code, fills it with the caller's texts and reports the player's
 * answer through a single callback. Initialize resets the state of an earlier showing, adapts
 * fonts and texts to the script, and binds the buttons. Accept and Close both end the window
 * through isClosed_, so whichever comes first delivers the answer and later calls deliver nothing.
 * Element pointers are null until build has run, which is why the entry points that touch them
 * call it first.
 */
#include "services/consent/GDPRWindowController.h"

#include <sstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/device/Links.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/consent/ConsentPlatform.h"
#include "platform/device/Deferred.h"
#include "services/EventSystem.h"
#include "services/consent/HeaderBlockController.h"
#include "services/consent/HindiBlockController.h"
#include "services/text/UnicodeToKruti.h"

namespace game {

namespace {

// Scales 0-255 channels to the 0-1 range; an alpha of 128 becomes about 0.5.
engine::Color rgba(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
            static_cast<float>(a) / 255.f};
}

void setOutline(engine::ui::Text& text, float x, float y, const engine::Color& color) {
    text.outline.enabled = true;
    text.outline.distanceX = x;
    text.outline.distanceY = y;
    text.outline.color = color;
}

}  // namespace

engine::ui::Text& GDPRWindowController::addText(const std::string& name) {
    return gameObject().createChild(name).addComponent<engine::ui::Text>();
}

void GDPRWindowController::build() {
    // headerText doubles as the built marker. awake, Initialize and AddOnClickListener can come in
    // any order, and without this check each would add another set of children.
    if (headerText) return;
    headerBlockController = &gameObject().createChild("HeaderBlock").addComponent<HeaderBlockController>();
    headerText = &addText("HeaderText");
    descriptionText = &addText("DescriptionText");
    auto& terms = gameObject().createChild("TermsButton");
    termsButton = &terms.addComponent<engine::ui::Button>();
    termsButtonText = &terms.createChild("Text").addComponent<engine::ui::Text>();
    auto& privacy = gameObject().createChild("PrivacyButton");
    privacyButton = &privacy.addComponent<engine::ui::Button>();
    privacyButtonText = &privacy.createChild("Text").addComponent<engine::ui::Text>();
    auto& accept = gameObject().createChild("AcceptButton");
    acceptButton = &accept.addComponent<engine::ui::Button>();
    acceptButtonText = &accept.createChild("Text").addComponent<engine::ui::Text>();
    auto& hindi = gameObject().createChild("HindiBlock");
    hindiBlockController = &hindi.addComponent<HindiBlockController>();
    hindi.setActive(false);
    isoIosText = &addText("IsoText");
    eventSystem = &gameObject().createChild("EventSystem").addComponent<EventSystem>();
    eventSystem->setEnabled(false);
}

void GDPRWindowController::Initialize(std::function<void(bool)> onClose, Texts texts) {
    Initialize(std::move(onClose), std::move(texts), Script{});
}

void GDPRWindowController::Initialize(std::function<void(bool)> onClose, Texts texts, Script script) {
    build();
    onClose_ = std::move(onClose);
    isClosed_ = false;
    accepted_ = false;
    alpha_ = 0;
    // A routine left from an earlier Initialize could set alpha_ to 1 too early for the new
    // showing, so it is stopped before the next one starts.
    stopRoutine(setup_);
    setup_ = startRoutine(fadeIn());
    headerBlockController->Setup(script.companyLogo, script.sharkLogo);
    // The four strings converted here belong to the same four labels that applyFonts switches to
    // the Kruti font; text and font have to change together to be readable. The description is not
    // converted, since the Hindi block takes its place.
    if (script.isHindi) {
        for (auto* t : {&texts.header, &texts.termsButton, &texts.privacyButton, &texts.accept})
            *t = UnicodeToKruti::Convert(*t);
        hindiBlockController->gameObject().setActive(true);
        hindiBlockController->SetCompanyName(script.companyName);
        descriptionText->gameObject().setActive(false);
    }
    applyFonts(script);
    if (script.isHindi || script.isThai || script.isArabic) applyOutlines();
    descriptionText->horizontalOverflow = script.goesOverflow;
    texts.termsButton = ToOneLine(texts.termsButton);
    texts.privacyButton = ToOneLine(texts.privacyButton);
    // Stored only after the conversions above, so texts() returns what the labels show. The two
    // links stay here for OpenTerms and OpenPrivacy.
    texts_ = std::move(texts);
    headerText->setText(texts_.header);
    descriptionText->setText(texts_.description);
    termsButtonText->setText(texts_.termsButton);
    privacyButtonText->setText(texts_.privacyButton);
    acceptButtonText->setText(texts_.accept);
    bindButtons();
#ifndef NDEBUG
    isoIosText->gameObject().setActive(false);
#endif
    enableEventSystem();
}

void GDPRWindowController::enableEventSystem() {
    // The window brings its own event system only when no other one is enabled, so that two do not
    // handle input at the same time.
    bool own = !EventSystem::OtherEnabledExists(eventSystem);
    eventSystem->setEnabled(own);
    if (own) eventSystem->standaloneInputModuleEnabled = true;
}

void GDPRWindowController::applyFonts(const Script& script) {
    if (script.isHindi) {
        for (auto* t : {headerText, termsButtonText, privacyButtonText, acceptButtonText}) t->font = hindiFontChankaya;
        return;
    }
    for (auto* t : {headerText, descriptionText, termsButtonText, privacyButtonText, acceptButtonText})
        t->font = script.isThai ? thaiFont : defaultFont;
    // Only Thai changes the sizes. The header and accept labels get a best-fit limit, while the
    // other three get a fixed font size.
    if (!script.isThai) return;
    headerText->bestFitMax = 80;
    descriptionText->fontSize = 60;
    termsButtonText->fontSize = 80;
    privacyButtonText->fontSize = 80;
    acceptButtonText->bestFitMax = 80;
}

void GDPRWindowController::applyOutlines() {
    setOutline(*termsButtonText, 0.3f, -0.3f, rgba(27, 81, 232, 128));
    setOutline(*privacyButtonText, 0.3f, -0.3f, rgba(27, 81, 232, 128));
    setOutline(*acceptButtonText, 1.f, -1.f, rgba(56, 165, 36, 255));
}

void GDPRWindowController::bindButtons() {
    // Clearing first keeps a repeated Initialize from running each action twice. It also removes
    // listeners added through AddOnClickListener, so extra ones have to be added after Initialize.
    for (auto* b : {acceptButton, termsButton, privacyButton}) b->removeAllListeners();
    acceptButton->addClickListener([this] { Accept(); });
    termsButton->addClickListener([this] { OpenTerms(); });
    privacyButton->addClickListener([this] { OpenPrivacy(); });
}

void GDPRWindowController::AddOnClickListener(std::function<void()> action) {
    build();
    acceptButton->addClickListener(std::move(action));
}

void GDPRWindowController::start() {
    // The scripted player of a headless run answers the window.
    auto answer = platform::ConsentPlatform::get().privacyWindowAnswer();
    if (answer.kind == platform::PrivacyWindowAnswer::Kind::None) return;
    // The window may be destroyed before the delay ends, so the callback holds a weak reference
    // and does nothing once the window is gone.
    engine::Weak<GDPRWindowController> self(this);
    bool accept = answer.kind == platform::PrivacyWindowAnswer::Kind::Accept;
    platform::runLater(answer.delay, [self, accept] {
        if (auto* w = self.get()) accept ? w->Accept() : w->Close();
    });
}

engine::Routine GDPRWindowController::fadeIn() {
    // There is no gradual change: alpha_ stays 0 for four frames, then jumps to 1.
    for (int i = 0; i < 4; ++i) co_await engine::nextFrame();
    alpha_ = 1;
}

void GDPRWindowController::Accept() {
    accepted_ = true;
    if (isClosed_) return;
    // Set before the callback, because the callback may destroy the window and onDestroy calls
    // Close, which then returns at once. Moving the function into a local keeps it alive during
    // the call even if this object goes away.
    isClosed_ = true;
    if (auto cb = std::move(onClose_)) cb(true);
}

void GDPRWindowController::Close() {
    if (isClosed_) return;
    isClosed_ = true;
    // Reports false unless Accept has run, so destroying an unanswered window counts as not
    // accepted.
    if (auto cb = std::move(onClose_)) cb(accepted_);
}

void GDPRWindowController::OpenTerms() { engine::Links::get().open(texts_.termsLink); }
void GDPRWindowController::OpenPrivacy() { engine::Links::get().open(texts_.privacyLink); }

std::string GDPRWindowController::ToOneLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        // Trimming includes the carriage return, so Windows line ends leave no trace. For " of
        // use" followed by a tab, the first kept index is 1 and the last is 6, giving the six
        // characters "of use".
        auto b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos) line.clear();
        else line = line.substr(b, line.find_last_not_of(" \t\r") - b + 1);
        if (!out.empty()) out += ' ';
        out += line;
    }
    return out;
}

}  // namespace game
