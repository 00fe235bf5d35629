/*
 * Offers the shipped languages as a list of toggles and applies the one pressed. The static
 * functions work from shipped(), which crosses the fixed language list with the localisation
 * tables, so names and codes line up by index. Open builds a child for each name, onEnable finds
 * those children again by the same name and fills items, and InitPanel redraws them from the
 * current language. A choice changes the table, sends OnDataChange and redraws; closing waits for
 * the exit animation before destroying the object.
 */
#include "screens/settings/LanguagePanel.h"

#include <algorithm>

#include "data/bus/MessageManager.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

namespace {

constexpr double kAnimationSeconds = 0.25;

void play(engine::Component& c, const char* state) {
    if (auto* a = c.getComponent<engine::Animator>(); a && a->hasState(state)) a->play(state);
}

struct KnownLanguage {
    const char* name;
    const char* code;
};
// The names must match the table names exactly, since shipped() compares them as strings; the
// order here is the order of the choices on screen. A new language needs both an entry here and a
// table.
constexpr KnownLanguage kKnownLanguages[] = {
    {"English", "EN"}, {"Spanish", "ES"}, {"French", "FR"}, {"German", "DE"}, {"Portuguese", "PT"}};

// The known languages whose table ships under the assets folder, in the list's order.
std::vector<KnownLanguage> shipped() {
    const auto tables = engine::Localization::get().languages();
    std::vector<KnownLanguage> out;
    for (const auto& known : kKnownLanguages)
        if (std::find(tables.begin(), tables.end(), known.name) != tables.end()) out.push_back(known);
    return out;
}

}  // namespace

std::vector<std::string> LanguagePanel::Languages() {
    std::vector<std::string> out;
    for (const auto& language : shipped()) out.emplace_back(language.name);
    return out;
}

std::vector<std::string> LanguagePanel::LanguageCodes() {
    std::vector<std::string> out;
    for (const auto& language : shipped()) out.emplace_back(language.code);
    return out;
}

std::string LanguagePanel::GetCurrentLanguageCode() {
    const auto languages = Languages();
    const auto codes = LanguageCodes();
    const auto it = std::find(languages.begin(), languages.end(), engine::Localization::get().currentLanguage());
    // A language that is not found gives an index equal to the list size, which fails the range
    // check and returns an empty code. Example: with English and French shipped and French
    // current, the index is 1 and the result is "FR".
    const auto index = static_cast<size_t>(it - languages.begin());
    return index < codes.size() ? codes[index] : std::string();
}

LanguagePanel& LanguagePanel::Open(engine::GameObject& parent) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& o = parent.createChild(kName);
    auto& animator = o.addComponent<engine::Animator>();
    animator.addState("Appear", kAnimationSeconds);
    animator.addState("Disappear", kAnimationSeconds);
    auto& panel = o.addComponent<LanguagePanel>();
    engine::Weak<LanguagePanel> weak(panel);
    for (const auto& language : Languages()) {
        // onEnable looks the choice up by this same "Language_" prefix, so the two must change
        // together.
        auto& choice = o.createChild("Language_" + language);
        choice.addComponent<engine::ui::Toggle>();
        choice.createChild("Name").addComponent<engine::ui::Text>();
        // The toggle's press: the language chosen.
        choice.addComponent<engine::ui::Button>().addClickListener([weak, language] {
            // The listener owns a copy of the language name, because the loop variable and its
            // temporary list are gone by the time of a press.
            if (auto* p = weak.get()) p->OnClickChangeLanguage(language);
        });
    }
    o.createChild("CloseButton").addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* p = weak.get()) p->OnClickClose();
    });
    return panel;
}

void LanguagePanel::onEnable() {
    play(*this, "Appear");
    // Enabling again rebuilds the map, so handles from an earlier pass do not linger.
    items.clear();
    for (const auto& language : Languages())
        if (auto* choice = gameObject().find("Language_" + language))
            if (auto* toggle = choice->getComponent<engine::ui::Toggle>()) items[language] = *toggle;
    InitPanel();
}

void LanguagePanel::InitPanel() {
    const auto& current = engine::Localization::get().currentLanguage();
    for (auto& [language, weak] : items) {
        auto* toggle = weak.get();
        if (!toggle) continue;
        // Comparing every entry with the current language also clears the mark of the previous
        // choice.
        toggle->setIsOn(language == current, false);
        if (auto* name = toggle->gameObject().find("Name"))
            name->getComponent<engine::ui::Text>()->setText((language == current ? "[x] " : "[ ] ") + language);
    }
}

void LanguagePanel::OnClickChangeLanguage(const std::string& language) {
    if (closing_) return;
    engine::Localization::get().setLanguage(language);
    // The language is set before the message goes out, because receivers read it back: the
    // settings screen redraws its language code on OnDataChange.
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnDataChange));
    InitPanel();
}

void LanguagePanel::OnClickClose() {
    if (closing_) return;
    closing_ = true;
    play(*this, "Disappear");
    task_ = closeLater();
}

engine::Task<void> LanguagePanel::closeLater() {
    engine::Weak<LanguagePanel> self(this);
    // The 250 ms match the 0.25 s of the Disappear state; the weak handle covers a panel destroyed
    // during the wait.
    co_await engine::delay(kCloseDelayMs);
    if (auto* p = self.get()) engine::Engine::current().destroy(p->gameObject());
}

}  // namespace game
