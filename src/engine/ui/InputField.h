#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Listeners.h"

namespace engine::ui {

// A one-line text entry: the player types a text and ends the edit; listeners hear each end.
class InputField : public Component {
public:
    const std::string& text() const { return text_; }
    // Sets the text; with `notify` the end-of-edit listeners run.
    void setText(std::string text, bool notify = false);
    void addEndEditListener(std::function<void(const std::string&)> fn) { onEndEdit_.add(std::move(fn)); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    bool accepts() const { return interactable_ && isActiveAndEnabled(); }
    // Text the player can select and copy, not change.
    bool readOnly = false;

    // The player's typing: queued for the next input phase, or at once (false when refused).
    void type(std::string text);
    bool typeNow(std::string text);

private:
    Listeners<const std::string&> onEndEdit_;
    std::string text_;
    bool interactable_ = true;
};

}  // namespace engine::ui
