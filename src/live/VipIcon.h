#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The lobby's VIP icon: its sale tag and the countdown of a running sale.
class VipIcon : public engine::Component {
public:
    engine::Weak<engine::GameObject> tagVipIcon;
    engine::Weak<engine::ui::Text> textCountDownVip;

    void onEnable() override;

private:
    engine::Routine countDown();
};

}  // namespace game
