#pragma once
#include <string>
#include <vector>

namespace app {

// What one frame of the terminal front end shows, as plain text fields.
struct FrameModel {
    struct Screen {
        std::string machine;             // "MainStateMachine"; empty for a scene without machines
        std::string state;               // the state's or scene's name
        std::vector<std::string> texts;  // "Name: text" of its visible texts
    };

    std::string currency;               // "hearts 5 | coins 120 | gems 10"; empty when unknown
    std::vector<std::string> bar;       // the currency bar's buttons, pressed by name
    std::string loading;                // "Loading 45%" while a scene change runs
    std::vector<Screen> screens;
    std::vector<std::string> buttons;   // labels, numbered [1], [2]... in this order
    std::string tutorial;               // the shown tutorial step: what it points at, what moves it on
    std::vector<std::string> fields;    // "Name: text" of the text fields the player can type into
    std::string link;                   // "3: URL": how many links the game opened, and the last one
    std::vector<std::string> level;     // clock, objective, hands, lines of guests
    std::vector<std::string> objects;   // tappable objects with their state, lettered [a], [b]...
    std::vector<std::string> unlettered;  // objects a waiting tutorial step keeps from taps, with their state
    std::string note;                   // the answer to the last key
};

// The letter of the tappable object at `index` (a..z without p and q, then aa, ab...).
std::string ObjectKey(size_t index);
// The index of a letter key; false when `key` is not one.
bool ObjectIndex(const std::string& key, size_t& index);

// The frame as lines of text, ending in a newline; texts without their rich-text tags.
std::string RenderFrame(const FrameModel& frame);

}  // namespace app
