#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A text label.
class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    void setText(std::string text);
    // How many times the text changed; a front end redraws on change.
    unsigned revision() const { return revision_; }

    // Layout state a front end reads: font name, size, best-fit ceiling (0 = off), overflow.
    struct Outline {
        bool enabled = false;
        float distanceX = 1, distanceY = -1;
        Color color{0, 0, 0, 0.5f};
    };
    std::string font;
    int fontSize = 0;
    int bestFitMax = 0;
    bool horizontalOverflow = false;
    Outline outline;

private:
    std::string text_;
    unsigned revision_ = 0;
};

}  // namespace engine::ui
