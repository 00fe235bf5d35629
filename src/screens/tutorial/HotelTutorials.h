#pragma once
#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class TutorialController;

// The tutorials of the hotel scenes, read from their asset: the holders that lead a new player
// through the first levels and open each lobby feature, the templates that tutorial events and
// screens make, and the tutorial events. Built under the screen canvas so that they draw over the
// level.
class HotelTutorials {
public:
    static constexpr const char* kName = "Tutorials";
    static constexpr const char* kAsset = "Tutorials/Tutorials.json";
    // The holders of the scene's hotel (the number its name ends in, "Hotel_2") and those of no hotel.
    static TutorialController& Build(engine::GameObject& canvas);
    static TutorialController& Build(engine::GameObject& canvas, int hotel);
    // The ids of the shipped holders and tutorial events.
};

}  // namespace game
