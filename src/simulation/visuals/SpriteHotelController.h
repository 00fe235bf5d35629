#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine::ui {
class Image;
}

namespace game {

// Shows the picture of the hotel the lobby shows: sprites[world − 1].
class SpriteHotelController : public engine::Component {
public:
    std::vector<std::string> sprites;
    // The UI image; the one on this object when unset.
    engine::ui::Image* image = nullptr;
    // The hotel shown in the lobby; when unset, HotelShown().
    std::function<int()> worldIndex;

    void awake() override;
    void onEnable() override;

    // The number after the first "_" of the active scene's name ("Hotel_3" → 3); when there is none,
    // the current level's hotel; 0 when neither is known.
    static int HotelShown();
};

}  // namespace game
