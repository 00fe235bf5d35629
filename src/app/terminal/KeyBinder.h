#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/terminal/ScreenReader.h"
#include "engine/ui/Button.h"

namespace app {

// Keys that stay put: a button keeps its key while it stands (even behind a panel), a new button
// takes the key it had last time when that key is free, else the first free one, and a key whose
// button has just gone is not given to another for a while, so a late press finds nothing rather
// than what moved into its place.
class KeyBinder {
public:
    static constexpr double kGoneSeconds = 2;  // real time a gone button's key stays unused

    struct Bound {
        std::string key;
        std::string label;
        std::string screen;
        bool offered = false;  // false: behind the screen in front
        engine::Weak<engine::ui::Button> button;
    };

    // The keys, in order: 1-9, 0, then A-Z.
    static const std::vector<std::string>& AllKeys();

    // Binds the buttons of a frame just read, at real time `now`.
    void Bind(const FrameTargets& targets, double now);
    const std::vector<Bound>& Keys() const { return bound_; }
    // The button bound to `key`, or none.
    const Bound* Find(const std::string& key) const;
    // The label of the button that had `key` and went within kGoneSeconds, or empty.
    std::string Gone(const std::string& key, double now) const;

private:
    struct Left {
        std::string label;
        double at = 0;
    };
    std::vector<Bound> bound_;
    std::map<std::string, Left> gone_;
    std::map<std::string, std::string> lastKey_;  // screen + label → the key it had
};

}  // namespace app
