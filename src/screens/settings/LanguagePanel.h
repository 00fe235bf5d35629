#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
namespace ui {
class Toggle;
}
}  // namespace engine

namespace game {

// The language choice over the settings: one toggle per language, on for the localisation
// table's current one; a choice switches the table and tells the screens through OnDataChange.
class LanguagePanel : public engine::Component {
public:
    static constexpr const char* kName = "LanguagePanel";
    static constexpr double kCloseDelayMs = 250;

    // The languages offered (those whose table ships), as the localisation table names them, and
    // their short codes.
    static std::vector<std::string> Languages();
    static std::vector<std::string> LanguageCodes();
    // The code of the current language; empty when it is not offered.
    static std::string GetCurrentLanguageCode();

    static LanguagePanel& Open(engine::GameObject& parent);

    std::map<std::string, engine::Weak<engine::ui::Toggle>> items;

    void InitPanel();
    void OnClickChangeLanguage(const std::string& language);
    void OnClickClose();

    void onEnable() override;

private:
    engine::Task<void> closeLater();
    bool closing_ = false;
    engine::Task<void> task_;
};

}  // namespace game
