/*
 * Swaps the label's Unicode text for font codes once, at start; converting the result again would
 * garble its punctuation codes.
 */
#include "services/text/hindiGlyph.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "services/text/UnicodeToKruti.h"

namespace game {

void hindiGlyph::start() {
    if (!hindiText) hindiText = gameObject().getComponent<engine::ui::Text>();
    if (hindiText) hindiText->setText(UnicodeToKruti::Convert(hindiText->text()));
}

}  // namespace game
