#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The wheel's tile in the shop: the free spin while none was made today, else the next spin's price;
// either button shows the wheel.
class ItemSpin : public engine::Component {
public:
    engine::Weak<engine::GameObject> freeButton, buyButton, wheelPanel;
    engine::Weak<engine::ui::Text> priceText;

    static ItemSpin& Build(engine::GameObject& tile);
    void SetItem();
    void btnFreeSpin_Onclick() { showWheel(); }
    void btnBuySpin_Onclick() { showWheel(); }
    void onEnable() override { SetItem(); }

private:
    void showWheel();
};

}  // namespace game
