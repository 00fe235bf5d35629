#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace game {

// The number tag over a station or room: the ring positions of the clerk's commands aimed at it.
class CommandIndexTag : public engine::Component {
public:
    engine::ui::Text* indexTag = nullptr;  // the label; when unset, a Text on this object is used
    std::vector<int> tagContents;

    void awake() override;
    void ShowTag(int n);
    void ResetTag();
    void HideTag();

    // The label's text ("2+4").
    const std::string& Text() const { return text_; }
    bool IsShown() const;

private:
    engine::ui::Text* label();
    std::string text_;
};

}  // namespace game
