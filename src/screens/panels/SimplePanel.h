#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Task.h"

namespace engine::ui {
class Text;
}

namespace game {

// The plain information panel: empties the currency bar while it shows and ignores a close
// within 1 s of opening.
class SimplePanel : public engine::Component {
public:
    static constexpr double kCloseGuard = 1.0;
    static constexpr double kWaitMs = 250;

    std::string descriptionText;
    engine::Weak<engine::ui::Text> description;
    bool hasCustomTexts = true;
    double timeStamp = 0;  // game time when shown

    void OnClickClose();
    bool IsClosing() const { return closing_; }

    void onEnable() override;
    void start() override;

private:
    engine::Task<void> showText();
    engine::Task<void> closeLater();

    double realStamp_ = 0;
    bool closing_ = false;
    bool pushed_ = false;
    engine::Task<void> task_;
};

}  // namespace game
