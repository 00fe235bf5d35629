#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/util/Math.h"

namespace engine::ui {
class Text;
}

namespace game {

// A short floating message: goes after 1.25 s of real time, or on a tap more than 0.4 s after
// it showed.
class MessagePopup : public engine::Component {
public:
    static constexpr double kLife = 1.25;
    static constexpr double kTapGuard = 0.4;

    engine::Weak<engine::ui::Text> text;
    double timeStamp = 0;

    // A copy of the template (a registered prefab) at a world position, showing `message`.
    static MessagePopup* Spawn(const std::string& prefab, const engine::Vec3& position, const std::string& message);
    void Init(const std::string& message);
    // The primary pointer went down.
    void PointerDown();

    void onEnable() override;

private:
    engine::Routine expire();
};

}  // namespace game
