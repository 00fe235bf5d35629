#pragma once
#include <functional>
#include <string>

#include "data/tables/BoostType.h"
#include "data/bus/MessageManager.h"
#include "engine/Component.h"

namespace game {

// An in-level booster button (magic hat, candy) with its stock label. A tap first runs the
// effect handler (which needs the stock before it is used), then uses one booster.
class BoostInGameScript : public engine::Component, public IMessageHandle {
    BusSubscriptions messages_;

public:
    explicit BoostInGameScript(BoostType type = BoostType::Magic) : type(type) {}

    BoostType type;
    std::string audioClip = "use_item";
    float size = 30;
    // The effect, run before the stock is used (the play screen's handler).
    std::function<void()> effect;
    // Opens the buy-booster panel with an action for its close; unset: the shortage is logged
    // and play goes on.
    std::function<void(BoostType, std::function<void()>)> openBuyPanel;

    void InitButton();
    void OnClick();
    void ShowBoostQuantity();

    bool Shown() const { return shown_; }
    const std::string& CountText() const { return countText_; }
    float CountSize() const { return countSize_; }
    // The label for a stock: "+" below 1, the number up to 100, "99+" above.
    static std::string LabelFor(int quantity);

    void Handle(const Message& message) override;
    void onEnable() override;
    void onDisable() override;

private:
    bool shown_ = false;
    std::string countText_;
    float countSize_ = 30;
};

}  // namespace game
