/*
 * Lets a person or a script play the game as text. Each read() fills the drawable frame and the
 * targets behind it in one go, so the numbers and names a command uses match what was last read.
 * Script commands and typed lines both end in Execute(), which acts on those targets and leaves a
 * note for the next drawing. The two modes differ in their clock: a script advances by fixed
 * frames, the interactive loop by measured time. Both finish through quit(), which saves.
 */
#include "app/TerminalFrontEnd.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <thread>

#include "app/AppContext.h"
#include "app/GameQuit.h"
#include "app/StdinReader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Selectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace app {

namespace {
constexpr double kTransferWaitSeconds = 30;  // a transfer's own time-out ends it sooner

constexpr const char* kClearScreen = "\x1b[H\x1b[2J";
constexpr const char* kKeysHelp =
    "keys (then Enter): a number presses a button, a letter taps an object, type FIELD TEXT fills a field, p pauses, "
    "! sends the game to the background and back, q quits\n";
constexpr size_t kMaxNumberDigits = 6;

bool isNumber(const std::string& s) {
    // The length cap keeps std::stoul within range in press(); a longer run of digits such as
    // "1234567" is treated as a button name.
    return !s.empty() && s.size() <= kMaxNumberDigits && std::all_of(s.begin(), s.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
}

std::string timeStamp(double seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "--- %.1f s\n", seconds);
    return text;
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(engine::Engine& engine, std::ostream& out, bool clear)
    : engine_(engine), out_(out), clear_(clear) {}

void TerminalFrontEnd::step(double realDt) {
    // With manual clocks a frame advances by realDt however long it really takes, so pending
    // background jobs are waited for first; otherwise a transfer would last an unpredictable
    // number of frames.
    if (engine_.config().manualClocks) engine_.waitForBackgroundJobs(kTransferWaitSeconds);
    engine_.step(realDt);
}

void TerminalFrontEnd::read() {
    ScreenReader::Read(engine_, frame_, targets_);
    // The note is copied on each read and stays until a later command replaces it.
    frame_.note = note_;
}

void TerminalFrontEnd::draw(bool onlyWhenChanged) {
    read();
    auto text = RenderFrame(frame_);
    // The compared text excludes the time stamp, which would otherwise make nearly every drawing
    // count as changed.
    if (onlyWhenChanged && text == lastDrawn_) return;
    lastDrawn_ = text;
    if (clear_)
        out_ << kClearScreen << text << (interactive_ ? kKeysHelp : "");
    else
        out_ << timeStamp(engine_.clocks().realTime) << text;
    out_.flush();
}

void TerminalFrontEnd::runFor(double seconds) {
    // Rounds to the nearest whole frame, so a wait shorter than half a frame runs none.
    const auto frames = static_cast<long long>(std::llround(seconds / kFrameSeconds));
    for (long long i = 0; i < frames && !quit_; ++i) {
        step(kFrameSeconds);
        // The small tolerance absorbs floating-point error in the summed frame times; without it a
        // due drawing could slip by a frame.
        if (engine_.clocks().realTime + 1e-9 >= nextDraw_) {
            draw(true);
            nextDraw_ = engine_.clocks().realTime + kRedrawSeconds;
        }
    }
}

bool TerminalFrontEnd::quit() {
    quit_ = true;
    const auto outcome = GameQuit::Run(engine_);
    if (outcome.saved) out_ << "play: saved; goodbye\n";
    else out_ << "play: progress could not be saved (" << outcome.why << "); goodbye\n";
    out_.flush();
    return outcome.saved;
}

// Stops at the first command that fails. On that path quit() still tries to save, but its result
// is ignored so that the caller gets the script's error.
int TerminalFrontEnd::RunScript(const std::vector<PlayCommand>& commands, std::string& error) {
    draw(false);
    for (const auto& command : commands) {
        draw(true);  // the keys act on what is shown
        std::string why;
        if (!Execute(command, why)) {
            error = "script line " + std::to_string(command.line) + ": " + why;
            quit();
            return game::AppContext::kFailure;
        }
        if (quit_) break;
        // One frame lets the game react before the next command reads the screen. A Wait has
        // already run its own frames.
        if (command.kind != PlayCommand::Kind::Wait) step(kFrameSeconds);
    }
    draw(true);
    if (quit()) return 0;
    error = "progress could not be saved";
    return game::AppContext::kFailure;
}

void TerminalFrontEnd::onKey(const std::string& line) {
    PlayCommand command;
    std::string error;
    auto parsed = PlayScript::ParseLine(line, command, error);
    if (parsed == PlayScript::Parsed::Blank) return;
    // Execute() runs only for a line that parsed. Either kind of failure becomes the note on the
    // screen and play goes on, unlike in a script.
    if (parsed == PlayScript::Parsed::Error || !Execute(command, error)) note_ = error;
    nextDraw_ = 0;  // answer the key at once
}

int TerminalFrontEnd::RunInteractive() {
    interactive_ = true;
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    {
        // The enclosing block destroys the reader before quit() runs. The second callback only
        // sets the flag, so the current pass of the loop completes first.
        StdinReader reader(
            engine_, [this](const std::string& line) { onKey(line); }, [this] { quit_ = true; });
        auto last = Clock::now();
        while (!quit_) {
            const auto now = Clock::now();
            const double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            // After a stall the game advances by kLongestFrame at most, and the remaining time is
            // dropped, not caught up.
            step(std::min(dt, kLongestFrame));
            if (engine_.clocks().realTime >= nextDraw_) {
                draw(true);
                nextDraw_ = engine_.clocks().realTime + kRedrawSeconds;
            }
            // Measured from the start of the pass, so the time spent stepping and drawing counts
            // towards the frame; an overrun pass does not sleep at all.
            std::this_thread::sleep_until(now + frame);
        }
    }
    return quit() ? 0 : game::AppContext::kFailure;
}

bool TerminalFrontEnd::Execute(const PlayCommand& command, std::string& error) {
    switch (command.kind) {
        case PlayCommand::Kind::Press: return press(command.target, error);
        case PlayCommand::Kind::Tap: return tap(command.target, error);
        case PlayCommand::Kind::Type: return type(command.target, command.text, error);
        case PlayCommand::Kind::Pause: return pause(error);
        case PlayCommand::Kind::Quit: quit_ = true; return true;
        case PlayCommand::Kind::Background: return background(command.target, error);
        case PlayCommand::Kind::Wait:
            // runFor() steps the engine in a loop of its own, which RunInteractive() is already
            // doing in real time.
            if (interactive_) {
                note_ = "wait is for scripts";
                return true;
            }
            runFor(command.seconds);
            return true;
    }
    error = "unknown command";
    return false;
}

bool TerminalFrontEnd::press(const std::string& target, std::string& error) {
    const FrameTargets::ButtonTarget* hit = nullptr;
    if (isNumber(target)) {
        const auto n = std::stoul(target);
        // Shown numbers start at 1: "3" picks buttons[2], while "0" or a number past the end finds
        // nothing.
        if (n >= 1 && n <= targets_.buttons.size()) hit = &targets_.buttons[n - 1];
    } else {
        for (const auto& b : targets_.buttons)
            if (b.name == target || ScreenReader::ButtonLabel(b.name) == target) hit = hit ? hit : &b;
    }
    if (!hit) {
        error = isNumber(target) ? "no button [" + target + "] on the screen" : "no button \"" + target + "\" on the screen";
        return false;
    }
    const auto label = ScreenReader::ButtonLabel(hit->name);
    auto* button = hit->button.get();
    // Checked at the moment of pressing, because frames may have run since the screen was read and
    // the button may be gone or blocked.
    if (!button || !button->accepts()) {
        error = "button " + label + " cannot be pressed now";
        return false;
    }
    button->click();
    note_ = "pressed " + label;
    return true;
}

bool TerminalFrontEnd::tap(const std::string& target, std::string& error) {
    engine::GameObject* object = nullptr;
    size_t index = 0;
    if (ObjectIndex(target, index) && index < targets_.objects.size()) object = targets_.objects[index].get();
    // Names are searched only when the index gave no live object, so an index takes precedence
    // over an equal name.
    for (size_t i = 0; !object && i < targets_.objects.size(); ++i)
        if (auto* o = targets_.objects[i].get(); o && o->name() == target) object = o;
    if (!object) {
        error = "no object [" + target + "] on the screen";
        return false;
    }
    auto* selectable = object->getComponent<engine::Selectable>();
    if (!selectable || !selectable->accepts()) {
        error = object->name() + " cannot be tapped now";
        return false;
    }
    selectable->tap();
    note_ = "tapped " + object->name();
    return true;
}

bool TerminalFrontEnd::type(const std::string& target, const std::string& text, std::string& error) {
    for (const auto& f : targets_.fields) {
        auto* field = f.field.get();
        // An entry whose field is gone is skipped, so a later live field of the same name can
        // still match. The first live one decides, even if it refuses the text.
        if (f.name != target || !field) continue;
        if (!field->typeNow(text)) {
            error = "field " + target + " cannot be typed into now";
            return false;
        }
        note_ = "typed into " + target;
        return true;
    }
    error = "no field \"" + target + "\" on the screen";
    return false;
}

// Presses the game's own pause button, so pausing works only where the screen offers one.
bool TerminalFrontEnd::pause(std::string& error) {
    auto* button = targets_.pause.get();
    if (!button || !button->accepts()) {
        error = "nothing to pause now";
        return false;
    }
    button->click();
    note_ = "paused";
    return true;
}

}  // namespace app

namespace app {

bool TerminalFrontEnd::background(const std::string& how, std::string& error) {
    bool inBackground = engine_.applicationPaused();
    // Any word other than "toggle" and "on" means foreground. A toggle always changes the state,
    // so only an explicit request can be refused below; in a script that refusal ends the run.
    bool toBackground = how == "toggle" ? !inBackground : how == "on";
    if (toBackground == inBackground) {
        error = inBackground ? "the game is in the background already" : "the game is in the foreground already";
        return false;
    }
    engine_.applicationPause(toBackground);
    note_ = toBackground ? "in the background (! brings it back)" : "back in the foreground";
    return true;
}

}  // namespace app
