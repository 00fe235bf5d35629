#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "app/terminal/FrameModel.h"
#include "app/terminal/KeyBinder.h"
#include "app/terminal/PlayScript.h"
#include "app/terminal/ScreenReader.h"

namespace engine {
class Engine;
}

namespace app {

// The game in the terminal: draws the presentation model as text about ten times a second and
// turns keys (or script lines) into button presses and taps. Started on an engine that shows the
// splash.
class TerminalFrontEnd {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr double kRedrawSeconds = 0.1;  // real time between two redraws
    static constexpr double kLongestFrame = 0.25;  // a stalled terminal never jumps the game further

    // clear: ANSI clear-screen before each drawing; else every changed frame is printed below the last.
    TerminalFrontEnd(engine::Engine& engine, std::ostream& out, bool clear);

    // Runs the commands in order on the engine's manual clocks, drawing the frames they pass
    // through; 0 after the last command or "quit", else kFailure with `error` naming the line.
    int RunScript(const std::vector<PlayCommand>& commands, std::string& error);
    // Runs on the system clocks, reading lines from standard input until "q" or its end.
    int RunInteractive();
    // Runs on the system clocks as a full-screen terminal program of single keys until "q".
    int RunTerminal();

    // Acts on the frame last drawn; false with `error` set when the command cannot be done now.
    bool Execute(const PlayCommand& command, std::string& error);

private:
    void step(double realDt);
    void read();
    void draw(bool onlyWhenChanged);
    void runFor(double seconds);
    // The game's quit path; whether the progress reached the disk, said on the output either way.
    bool quit();
    bool press(const std::string& target, std::string& error);
    bool tap(const std::string& target, std::string& error);
    bool type(const std::string& target, const std::string& text, std::string& error);
    bool pause(std::string& error);
    // Sends the game to the background ("on"), back to the foreground ("off") or the other way ("toggle").
    bool background(const std::string& how, std::string& error);
    void onKey(const std::string& line);
    // The terminal program's keys.
    void onTerminalKey(int key);
    void onPromptKey(int key);
    bool pressKey(const std::string& key);
    bool inLevel() const { return !frame_.level.empty(); }

    engine::Engine& engine_;
    std::ostream& out_;
    bool clear_;
    bool quit_ = false;
    bool interactive_ = false;
    FrameModel frame_;
    FrameTargets targets_;
    std::string note_;
    std::string lastDrawn_;
    double nextDraw_ = 0;
    size_t bubblesSeen_ = 0;
    // The terminal program's state: the stable keys, a q waiting for its answer, a typed line.
    bool terminal_ = false;
    KeyBinder keys_;
    bool confirmQuit_ = false;
    bool prompting_ = false;
    std::string prompt_;
    class CursesScreen* screen_ = nullptr;
};

}  // namespace app
