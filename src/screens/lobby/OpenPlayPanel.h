#pragma once
#include <functional>

#include "engine/Component.h"

namespace game {

// A Play button on a queued popup: runs the lobby's Play only while this popup is the last one
// queued.
class OpenPlayPanel : public engine::Component {
public:
    // The lobby's Play; set by the lobby screen (or scene data).
    std::function<void()> lobbyPlay;
    // True when the play ran.
    bool OnClickPlay();
};

}  // namespace game
