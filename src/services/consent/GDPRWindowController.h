#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class EventSystem;
class HeaderBlockController;
class HindiBlockController;

// The privacy window: header, consent text, terms and privacy links and the accept button.
// The close callback runs at most once: Accept() with true, Close() or destruction with the
// current acceptance.
class GDPRWindowController : public engine::Component {
public:
    struct Texts {
        std::string header, description, termsButton, privacyButton, accept, termsLink, privacyLink;
    };
    // How the language's script is laid out, and the header's logos.
    struct Script {
        bool isHindi = false, goesOverflow = false, isThai = false, isArabic = false;
        std::string companyName, companyLogo, sharkLogo;
    };

    void Initialize(std::function<void(bool accepted)> onClose, Texts texts);
    void Initialize(std::function<void(bool accepted)> onClose, Texts texts, Script script);
    void Accept();
    void Close();
    void OpenTerms();
    void OpenPrivacy();
    // An extra listener on the accept button.
    void AddOnClickListener(std::function<void()> action);
    static std::string ToOneLine(const std::string& text);

    const Texts& texts() const { return texts_; }
    bool isClosed() const { return isClosed_; }
    float alpha() const { return alpha_; }

    // The window's elements, built with the window.
    engine::ui::Text* headerText = nullptr;
    engine::ui::Text* descriptionText = nullptr;
    engine::ui::Text* termsButtonText = nullptr;
    engine::ui::Text* privacyButtonText = nullptr;
    engine::ui::Text* acceptButtonText = nullptr;
    engine::ui::Button* acceptButton = nullptr;
    engine::ui::Button* termsButton = nullptr;
    engine::ui::Button* privacyButton = nullptr;
    std::string thaiFont = "Thai";
    std::string hindiFontChankaya = "KrutiDev010";
    std::string defaultFont = "Default";
    HeaderBlockController* headerBlockController = nullptr;
    HindiBlockController* hindiBlockController = nullptr;
    // The language-code label, hidden in debug builds.
    engine::ui::Text* isoIosText = nullptr;
    EventSystem* eventSystem = nullptr;

    void awake() override { build(); }
    void start() override;
    void onDestroy() override { Close(); }

private:
    void build();
    engine::ui::Text& addText(const std::string& name);
    void applyFonts(const Script& script);
    void applyOutlines();
    void bindButtons();
    void enableEventSystem();
    engine::Routine fadeIn();
    engine::RoutineHandle setup_;
    std::function<void(bool)> onClose_;
    Texts texts_;
    bool isClosed_ = false;
    bool accepted_ = false;
    float alpha_ = 0;
};

}  // namespace game
