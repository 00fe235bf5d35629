/*
 * Drives the engine frame by frame and shows its state as text, in three ways: a script on fixed
 * frames, lines from standard input, and a full-screen mode of single keys. Each drawing first
 * reads the game into frame_ and targets_, and commands act on those targets, so a read must come
 * before the first command. Outcomes go into note_, which the next drawing shows. Setting
 * nextDraw_ to 0 asks for a drawing at once, and setting quit_ ends whichever loop is running,
 * after which quit() saves the progress and supplies the exit code.
 */
#include "app/terminal/TerminalFrontEnd.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <thread>

#include "app/AppContext.h"
#include "app/terminal/CursesScreen.h"
#include "app/GameQuit.h"
#include "app/HeadlessClock.h"
#include "app/terminal/LevelBoard.h"
#include "app/terminal/RichText.h"
#include "app/terminal/StdinReader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/Selectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "simulation/GameController.h"

namespace app {

namespace {
constexpr double kTransferWaitSeconds = 30;  // a transfer's own time-out ends it sooner

constexpr const char* kClearScreen = "\x1b[H\x1b[2J";
constexpr const char* kKeysHelp =
    "keys (then Enter): a number presses a button, a letter taps an object, type FIELD TEXT fills a field, p pauses, "
    "! sends the game to the background and back, q quits\n";
// Six digits always fit std::stoul, so press() can convert a number without an exception; a longer
// run of digits is looked up as a name.
constexpr size_t kMaxNumberDigits = 6;

bool isNumber(const std::string& s) {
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
    // Manual clocks don't follow real time, so background work gets real time to finish here
    // before the game's clock moves on.
    if (engine_.config().manualClocks) engine_.waitForBackgroundJobs(kTransferWaitSeconds);
    engine_.step(realDt);
}

void TerminalFrontEnd::read() {
    ScreenReader::Read(engine_, frame_, targets_);
    // What the clerk's bubbles say, as a phone shows them over his head.
    const size_t bubbles = LevelBoard::BubbleCount(engine_);
    // A count lower than the last one means the bubbles were counted afresh: with 5 seen and 2
    // now, the reading restarts at 0 and takes both.
    if (bubbles < bubblesSeen_) bubblesSeen_ = 0;
    if (bubbles > bubblesSeen_)
        if (auto words = LevelBoard::BubblesSince(engine_, bubblesSeen_); !words.empty()) note_ = "the clerk: " + words;
    bubblesSeen_ = bubbles;
    frame_.note = note_;
    // Only the full-screen mode binds lasting keys; the other modes number the buttons by their
    // place in targets_.
    if (terminal_) keys_.Bind(targets_, engine_.clocks().realTime);
}

void TerminalFrontEnd::draw(bool onlyWhenChanged) {
    read();
    auto text = RenderFrame(frame_);
    // The time stamp is left out of the comparison, since it would make every frame look changed.
    // The targets are already fresh by now, even when nothing is printed.
    if (onlyWhenChanged && text == lastDrawn_) return;
    lastDrawn_ = text;
    if (clear_)
        out_ << kClearScreen << text << (interactive_ ? kKeysHelp : "");
    else
        out_ << timeStamp(engine_.clocks().realTime) << text;
    out_.flush();
}

void TerminalFrontEnd::runFor(double seconds) {
    // Rounding keeps a division that lands just under a whole number from losing a frame: 0.5 s
    // gives 30 frames. A wait under half a frame, such as 0.005 s, gives none.
    const auto frames = static_cast<long long>(std::llround(seconds / kFrameSeconds));
    for (long long i = 0; i < frames && !quit_; ++i) {
        step(kFrameSeconds);
        // Sixty-fths of a second don't add up exactly, so without the small slack a redraw due
        // after six frames could slip to the seventh.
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

int TerminalFrontEnd::RunScript(const std::vector<PlayCommand>& commands, std::string& error) {
    // Prints the first frame unconditionally and fills targets_ for the first command.
    draw(false);
    for (const auto& command : commands) {
        draw(true);  // the keys act on what is shown
        std::string why;
        if (!Execute(command, why)) {
            error = "script line " + std::to_string(command.line) + ": " + why;
            // A failed script still goes through the quit path, so its progress is saved; the
            // script's own error is the one reported, whatever the save gives.
            quit();
            return game::AppContext::kFailure;
        }
        if (quit_) break;
        // One frame lets the game react before the next command reads the screen. A wait has
        // already stepped its own frames.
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
    // Parsing and execution share one error text, shown as the note. A blank line returned above,
    // so it neither changes the note nor forces a redraw.
    if (parsed == PlayScript::Parsed::Error || !Execute(command, error)) note_ = error;
    nextDraw_ = 0;  // answer the key at once
}

int TerminalFrontEnd::RunInteractive() {
    interactive_ = true;
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    {
        // Both callbacks are posted to the engine and so run inside step(), on this thread; quit_
        // and note_ need no lock. The block ends the reader, joining its thread, before quit()
        // runs.
        StdinReader reader(
            engine_, [this](const std::string& line) { onKey(line); }, [this] { quit_ = true; });
        auto last = Clock::now();
        while (!quit_) {
            const auto now = Clock::now();
            const double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            // After a stall of 2 s the game moves on by 0.25 s only, and the rest is dropped
            // because last is already set to now.
            step(std::min(dt, kLongestFrame));
            if (engine_.clocks().realTime >= nextDraw_) {
                draw(true);
                nextDraw_ = engine_.clocks().realTime + kRedrawSeconds;
            }
            // The wait counts from the start of the frame, so the time spent on stepping and
            // drawing is part of it; a frame that overran doesn't sleep.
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
        // Only raises the flag; the loop that called ends and does the saving.
        case PlayCommand::Kind::Quit: quit_ = true; return true;
        case PlayCommand::Kind::Background: return background(command.target, error);
        case PlayCommand::Kind::Wait:
            // A wait runs its frames inside this call, which would hold up the live loop, so there
            // it only leaves a note and still counts as done.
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
    // A line typed at the prompt may name a bound key. This reports success even if pressKey()
    // pressed nothing, because pressKey() has put the reason in note_ and a false here would make
    // onKey() overwrite it with an empty error.
    if (terminal_ && target.size() <= 1 && (keys_.Find(target) || !keys_.Gone(target, engine_.clocks().realTime).empty())) {
        pressKey(target);
        return true;
    }
    const FrameTargets::ButtonTarget* hit = nullptr;
    if (isNumber(target)) {
        const auto n = std::stoul(target);
        // Numbers count from 1: "3" is buttons[2], while "0" or a number past the end finds
        // nothing.
        if (n >= 1 && n <= targets_.buttons.size()) hit = &targets_.buttons[n - 1];
    } else {
        // Takes the full object name or its label, and the first match wins, with the screen's
        // buttons ahead of the bar's. The held buttons aren't searched, so they can't be pressed
        // by name.
        for (const auto* list : {&targets_.buttons, &targets_.bar})
            for (const auto& b : *list)
                if (b.name == target || ScreenReader::ButtonLabel(b.name) == target) hit = hit ? hit : &b;
    }
    if (!hit) {
        error = isNumber(target) ? "no button [" + target + "] on the screen" : "no button \"" + target + "\" on the screen";
        return false;
    }
    const auto label = ScreenReader::ButtonLabel(hit->name);
    auto* button = hit->button.get();
    // The target was read at the last drawing; since then the button may have been destroyed or
    // have stopped taking presses.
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
    // The key is tried first. If it gives no living object, the loop below looks for the target as
    // an object name, and its !object condition skips the search once something is found.
    if (ObjectIndex(target, index) && index < targets_.objects.size()) object = targets_.objects[index].get();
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
    // Asked before the tap, while the object is still in the state that the tap meets.
    const auto why = LevelBoard::WhyNot(*object);
    selectable->tap();
    note_ = why.empty() ? "tapped " + object->name() : "tapped " + object->name() + ": " + why;
    return true;
}

bool TerminalFrontEnd::type(const std::string& target, const std::string& text, std::string& error) {
    for (const auto& f : targets_.fields) {
        auto* field = f.field.get();
        // A destroyed field is passed over, so a living one of the same name further on can still
        // match; the first living match decides the outcome.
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
    // "toggle" flips the present state, "on" asks for the background and any other word for the
    // foreground. Asking for the state the game is already in is an error and leaves the engine
    // alone.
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

namespace app {

namespace {

constexpr const char* kBarScreen = "CurrencyBar";
constexpr const char* kLevelHelp =
    "1-9 0 A-Z press, a-z tap (keys stay put)  p pause  PgUp/Dn board  : line  q quit";
constexpr const char* kLobbyHelp =
    "1-9 0 A-Z press (a button keeps its key)  Up/Down scroll  : type a line  q quit";
constexpr const char* kQuitQuestion =
    "Leave the unfinished level? A heart spent on it is lost. y: leave, other: stay";
// The printable ASCII range; codes outside it, such as those of special keys, never reach the
// casts to char.
constexpr int kPrintableFirst = 32, kPrintableLast = 126;
constexpr int kScrollLines = 1, kPageLines = 5;

// A screen without a machine shows its state alone; otherwise machine "A" in state "B" gives "A:
// B" in bold.
std::string header(const FrameModel::Screen& screen) {
    return "<b>" + (screen.machine.empty() ? screen.state : screen.machine + ": " + screen.state) + "</b>";
}

}  // namespace

// Presses what the key is bound to, or says in note_ why nothing was pressed. A key whose button
// went a short while ago is told apart from one that has no button, and a button still alive
// behind the front screen is refused because it isn't offered.
bool TerminalFrontEnd::pressKey(const std::string& key) {
    const auto now = engine_.clocks().realTime;
    const auto* bound = keys_.Find(key);
    if (!bound) {
        const auto gone = keys_.Gone(key, now);
        note_ = gone.empty() ? "no button has the key " + key : "[" + key + "] " + gone + " has gone: nothing pressed";
        return false;
    }
    auto* button = bound->button.get();
    if (!button || !button->accepts()) {
        note_ = "[" + key + "] " + bound->label + " has gone: nothing pressed";
        return false;
    }
    if (!bound->offered) {
        note_ = "[" + key + "] " + bound->label + " is behind the screen in front: nothing pressed";
        return false;
    }
    button->click();
    note_ = "pressed " + bound->label;
    return true;
}

void TerminalFrontEnd::onPromptKey(int key) {
    // Enter sends the text down the same path as a line from standard input, so the prompt takes
    // every script command. Escape drops it, and keys that are neither printable nor erase are
    // ignored.
    if (CursesScreen::IsEnter(key)) {
        prompting_ = false;
        onKey(prompt_);
    } else if (CursesScreen::IsEscape(key)) {
        prompting_ = false;
    } else if (CursesScreen::IsErase(key)) {
        if (!prompt_.empty()) prompt_.pop_back();
    } else if (key >= kPrintableFirst && key <= kPrintableLast) {
        prompt_ += static_cast<char>(key);
    }
}

// The order of the tests matters. A resize comes first so that it can't answer the quit question;
// an open prompt then takes every key, so q or a digit is text there; and a pending question uses
// up the next key whatever it is.
void TerminalFrontEnd::onTerminalKey(int key) {
    nextDraw_ = 0;  // answer the key at once
    std::string error;
    if (CursesScreen::IsResize(key)) return;
    if (prompting_) return onPromptKey(key);
    if (confirmQuit_) {
        confirmQuit_ = false;
        if (key == 'y' || key == 'Y') quit_ = true;
        else note_ = "still in the level";
        return;
    }
    if (screen_ && (key == CursesScreen::KeyUp() || key == CursesScreen::KeyDown()))
        return screen_->Scroll(CursesScreen::Pane::Screens, key == CursesScreen::KeyUp() ? -kScrollLines : kScrollLines);
    if (screen_ && (key == CursesScreen::PageUp() || key == CursesScreen::PageDown()))
        return screen_->Scroll(CursesScreen::Pane::Board, key == CursesScreen::PageUp() ? -kPageLines : kPageLines);
    const bool digit = key >= '0' && key <= '9', upper = key >= 'A' && key <= 'Z', lower = key >= 'a' && key <= 'z';
    if (key == ':') {
        prompting_ = true;
        prompt_.clear();
    } else if (key == 'q') {
        auto* game = game::GameController::TryInstance();
        // Leaving is confirmed only while a level's loop runs; with no controller or no running
        // loop, q quits at once.
        if (game && game->IsLoopRunning()) {
            confirmQuit_ = true;
            note_ = kQuitQuestion;
        } else {
            quit_ = true;
        }
    } else if (key == 'p') {
        if (!pause(error)) note_ = error;
    } else if (key == '!') {
        if (!background("toggle", error)) note_ = error;
    } else if (digit || upper) {
        // Digits and capitals press buttons, small letters tap objects. p and q were taken above,
        // so they never arrive at tap() from here.
        pressKey(std::string(1, static_cast<char>(key)));
    } else if (lower) {
        if (!tap(std::string(1, static_cast<char>(key)), error)) note_ = error;
    } else if (key >= kPrintableFirst && key <= kPrintableLast) {
        note_ = std::string("the key ") + static_cast<char>(key) + " does nothing: the keys are on the last line";
    }
}

int TerminalFrontEnd::RunTerminal() {
    interactive_ = true;
    terminal_ = true;
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    {
        CursesScreen screen;
        screen_ = &screen;
        auto last = Clock::now();
        // nextDraw_ is 0 at the start, so no key is read until the first drawing has bound the
        // keys and moved it forward.
        while (!quit_) {
            // After a key that acts, the next keys wait for the frame that shows what it did.
            for (int key = nextDraw_ > 0 ? screen.ReadKey() : CursesScreen::kNoKey; key != CursesScreen::kNoKey && !quit_;
                 key = nextDraw_ > 0 ? screen.ReadKey() : CursesScreen::kNoKey)
                onTerminalKey(key);
            if (quit_) break;
            const auto now = Clock::now();
            const double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            step(std::min(dt, kLongestFrame));
            if (engine_.clocks().realTime >= nextDraw_) {
                read();
                CursesView view;
                view.bar = frame_.currency;
                // The currency bar's buttons are written into the bar line itself, and the list
                // further down leaves them out. Held buttons aren't offered, so they appear in
                // neither place though they keep their keys.
                for (const auto& b : keys_.Keys())
                    if (b.offered && b.screen == kBarScreen) view.bar += "  [" + b.key + "] " + b.label;
                if (!frame_.loading.empty()) view.screens.push_back(frame_.loading);
                auto* game = game::GameController::TryInstance();
                view.boardFirst = game && game->IsLoopRunning();
                // Walks the screens backwards, so the last one in the frame is listed at the top.
                for (auto it = frame_.screens.rbegin(); it != frame_.screens.rend(); ++it) {
                    if (view.boardFirst && it->texts.empty() && it->state == "PlayState") continue;  // the board says it all
                    view.screens.push_back(header(*it));
                    for (const auto& text : it->texts) view.screens.push_back("  " + text);
                }
                if (!frame_.tutorial.empty()) view.screens.push_back(frame_.tutorial);
                for (const auto& field : frame_.fields) view.screens.push_back("field " + field + "  (: type NAME TEXT)");
                if (!frame_.link.empty()) view.screens.push_back("opened link " + frame_.link);
                for (const auto& b : keys_.Keys())
                    if (b.offered && b.screen != kBarScreen) view.buttons.emplace_back(b.key, b.label);
                view.board = frame_.level;
                // The letter comes from the object's index, and tap() turns it back into an index
                // into targets_.objects, so the two lists must stay in the same order.
                for (size_t i = 0; i < frame_.objects.size(); ++i)
                    view.board.push_back("[" + ObjectKey(i) + "] " + frame_.objects[i]);
                for (const auto& line : frame_.unlettered) view.board.push_back("    " + line);
                // An open prompt hides the question, and the question hides the note. The question
                // is shown from its flag, so a new note, such as the clerk's words, can't wipe it
                // while an answer is awaited.
                view.message = prompting_ ? ": " + prompt_ + "_" : confirmQuit_ ? kQuitQuestion : note_;
                view.help = inLevel() ? kLevelHelp : kLobbyHelp;
                screen.Draw(view);
                nextDraw_ = engine_.clocks().realTime + kRedrawSeconds;
            }
            std::this_thread::sleep_until(now + frame);
        }
        // Cleared before the screen object dies at the end of the block. quit() comes after that,
        // so its goodbye line is written once the full-screen display is gone.
        screen_ = nullptr;
    }
    return quit() ? 0 : game::AppContext::kFailure;
}

}  // namespace app
