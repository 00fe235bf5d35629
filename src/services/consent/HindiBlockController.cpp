/*
 * Switches between two prepared text blocks according to the length of the company name. Both
 * start hidden, and SetCompanyName shows exactly one of them and fills its text.
 */
#include "services/consent/HindiBlockController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "services/text/Utf8.h"

namespace game {

void HindiBlockController::ensureBuilt() {
    if (shortCompanyNameBlock) return;
    shortCompanyNameBlock = &gameObject().createChild("ShortCompanyNameBlock");
    shortCompanyNameTextView = &shortCompanyNameBlock->addComponent<engine::ui::Text>();
    longCompanyNameBlock = &gameObject().createChild("LongCompanyNameBlock");
    longCompanyNameTextView = &longCompanyNameBlock->addComponent<engine::ui::Text>();
    shortCompanyNameBlock->setActive(false);
    longCompanyNameBlock->setActive(false);
}

void HindiBlockController::SetCompanyName(const std::string& name) {
    ensureBuilt();
    engine::log("TADAA!");
    // Length is taken after decoding, because Devanagari letters use several bytes each in UTF-8.
    // A decoded length of 11 picks the short block and 12 the long one.
    bool isShort = Utf8::Decode(name).size() < kLongNameLength;
    shortCompanyNameBlock->setActive(isShort);
    longCompanyNameBlock->setActive(!isShort);
    (isShort ? shortCompanyNameTextView : longCompanyNameTextView)->setText(name);
}

}  // namespace game
