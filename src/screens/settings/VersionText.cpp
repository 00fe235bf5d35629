/*
 * Labels its object with the build's version text, trimming trailing line breaks and spaces first.
 */
#include "screens/settings/VersionText.h"

#include "engine/GameObject.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"

namespace game {

void VersionText::start() {
    auto* label = getComponent<engine::ui::Text>();
    if (!label) return;
    auto text = engine::Resources::get().loadText("build_version");
    // A missing resource gives an empty string, so the label reads just "Ver ".
    std::string version = text.value_or("");
    while (!version.empty() && (version.back() == '\n' || version.back() == '\r' || version.back() == ' ')) version.pop_back();
    label->setText("Ver " + version);
}

}  // namespace game
