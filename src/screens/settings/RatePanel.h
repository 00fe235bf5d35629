#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// The rate panel of the settings: rating opens the store page and remembers the choice in
// "rate_us"; contact opens the short feedback mail. The good-rate look is the other template.
class RatePanel : public engine::Component {
public:
    static constexpr const char* RATE_US = "rate_us";
    static constexpr const char* kName = "RatePanel";
    static constexpr const char* kGoodName = "GoodRatePanel";
    static constexpr const char* kOpenClip = "open_panel";
    static constexpr double kDestroyDelay = 0.25;

    static RatePanel& Open(engine::GameObject& parent, bool good);

    void OnClickRate();
    void OnClickContact();
    void OnClickClose();
    bool IsClosing() const { return closing_; }

    void onEnable() override;

private:
    bool closing_ = false;
    bool pushed_ = false;
};

}  // namespace game
