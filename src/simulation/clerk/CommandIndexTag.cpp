/*
 * Builds a label such as "2+4" from a list of numbers and shows or hides the object that carries
 * it. Showing adds to the list and rewrites the whole label, so numbers gather until a reset or a
 * hide empties the list.
 */
#include "simulation/clerk/CommandIndexTag.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void CommandIndexTag::awake() {
    if (!indexTag) indexTag = getComponent<engine::ui::Text>();
}

engine::ui::Text* CommandIndexTag::label() {
    if (!indexTag) indexTag = getComponent<engine::ui::Text>();
    return indexTag;
}

void CommandIndexTag::ShowTag(int n) {
    gameObject().setActive(true);
    if (std::find(tagContents.begin(), tagContents.end(), n) == tagContents.end()) tagContents.push_back(n);
    text_.clear();
    for (size_t i = 0; i < tagContents.size(); ++i) {
        if (i) text_ += "+";
        text_ += std::to_string(tagContents[i]);
    }
    if (auto* t = label()) t->setText(text_);
}

// Label and visibility stay as they are; the next ShowTag then starts again from its own number
// alone.
void CommandIndexTag::ResetTag() { tagContents.clear(); }

void CommandIndexTag::HideTag() {
    tagContents.clear();
    text_.clear();
    if (auto* t = label()) t->setText("");
    gameObject().setActive(false);
}

bool CommandIndexTag::IsShown() const { return gameObject().activeSelf(); }

}  // namespace game
