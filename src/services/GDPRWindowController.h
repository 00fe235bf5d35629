#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace game {

// The privacy window: header, consent text, terms and privacy links and the accept button.
// The close callback runs at most once: Accept() with true, Close() or destruction with the
// current acceptance.
class GDPRWindowController : public engine::Component {
public:
    struct Texts {
        std::string header, description, termsButton, privacyButton, accept, termsLink, privacyLink;
    };

    void Initialize(std::function<void(bool accepted)> onClose, Texts texts);
    void Accept();
    void Close();
    void OpenTerms();
    void OpenPrivacy();
    static std::string ToOneLine(const std::string& text);

    const Texts& texts() const { return texts_; }
    bool isClosed() const { return isClosed_; }
    float alpha() const { return alpha_; }

    void start() override;
    void onDestroy() override { Close(); }

private:
    engine::Routine fadeIn();
    std::function<void(bool)> onClose_;
    Texts texts_;
    bool isClosed_ = false;
    bool accepted_ = false;
    float alpha_ = 0;
};

}  // namespace game
