#pragma once
#include <string>

#include "screens/ScreenState.h"

namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The violation screen: why play stopped (0..2 a broken condition, 3 time out, 4 every guest done).
class ViolatePanelState : public ScreenState {
public:
    static ViolatePanelState& Build(engine::GameObject& state);
    static int Reason();

    engine::Weak<engine::ui::Text> description;
    int reason = 0;

protected:
    void OnShow() override;
};

}  // namespace game
