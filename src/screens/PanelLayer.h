#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

// The holder of the panels that float above the screen machines (reward panels, dialogs, the
// upgrade summary): the canvas's "Panels" child in a hotel scene, else a root of the active scene.
// Its children are drawn last, the newest on top.
class PanelLayer : public engine::Component {
public:
    static constexpr const char* kName = "Panels";
    static constexpr const char* kCanvas = "Canvas";

    // The scene's layer, made when it has none.
    static PanelLayer& Find();
    // Runs `fn` after `seconds` of real time while the layer lives.
    void After(double seconds, std::function<void()> fn);

private:
    engine::Routine later(double seconds, std::function<void()> fn);
};

}  // namespace game
