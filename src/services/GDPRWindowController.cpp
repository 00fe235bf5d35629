/*
 * Drives the privacy window from its texts to a single answer. Initialize must come before the
 * window can be answered, since it stores the callback and clears the closed and accepted flags;
 * start() then begins the fade and, in a headless run, schedules the answer. Accept() and Close()
 * share the closed flag, so whichever comes first decides.
 */
#include "services/GDPRWindowController.h"

#include <sstream>

#include "engine/Engine.h"
#include "engine/Links.h"
#include "platform/consent/ConsentPlatform.h"
#include "platform/device/Deferred.h"

namespace game {

void GDPRWindowController::Initialize(std::function<void(bool)> onClose, Texts texts) {
    onClose_ = std::move(onClose);
    isClosed_ = false;
    accepted_ = false;
    alpha_ = 0;
    texts.termsButton = ToOneLine(texts.termsButton);
    texts.privacyButton = ToOneLine(texts.privacyButton);
    texts_ = std::move(texts);
}

void GDPRWindowController::start() {
    startRoutine(fadeIn());
    // The scripted player of a headless run answers the window.
    auto answer = platform::ConsentPlatform::get().privacyWindowAnswer();
    if (answer.kind == platform::PrivacyWindowAnswer::Kind::None) return;
    // The window may be destroyed before the delay is over; the weak reference then turns the
    // answer into a no-op.
    engine::Weak<GDPRWindowController> self(this);
    bool accept = answer.kind == platform::PrivacyWindowAnswer::Kind::Accept;
    platform::runLater(answer.delay, [self, accept] {
        if (auto* w = self.get()) accept ? w->Accept() : w->Close();
    });
}

engine::Routine GDPRWindowController::fadeIn() {
    // The window stays invisible for four frames, then shows fully in one step.
    for (int i = 0; i < 4; ++i) co_await engine::nextFrame();
    alpha_ = 1;
}

void GDPRWindowController::Accept() {
    accepted_ = true;
    if (isClosed_) return;
    // Set before the callback runs: if that destroys the window, onDestroy() calls Close(), which
    // then returns at once.
    isClosed_ = true;
    // Moved into a local, so the function being run outlives the window if it destroys it.
    if (auto cb = std::move(onClose_)) cb(true);
}

void GDPRWindowController::Close() {
    if (isClosed_) return;
    isClosed_ = true;
    // Accept() closes the window itself, so a Close() that gets this far reports false.
    if (auto cb = std::move(onClose_)) cb(accepted_);
}

void GDPRWindowController::OpenTerms() { engine::Links::get().open(texts_.termsLink); }
void GDPRWindowController::OpenPrivacy() { engine::Links::get().open(texts_.privacyLink); }

std::string GDPRWindowController::ToOneLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    // Trims each line and joins them with one space: " Terms \r\n of use" becomes "Terms of use".
    // A blank line in the middle still adds its space, so "a\n\nb" gets two.
    while (std::getline(in, line)) {
        auto b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos) line.clear();
        else line = line.substr(b, line.find_last_not_of(" \t\r") - b + 1);
        if (!out.empty()) out += ' ';
        out += line;
    }
    return out;
}

}  // namespace game
