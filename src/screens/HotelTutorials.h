#pragma once

namespace engine {
class GameObject;
}

namespace game {

class TutorialController;

// The tutorials of the hotel scenes: the first levels of hotel 1 lead a new player through
// check-in, rooms and orders. Built under the screen canvas so that they draw over the level.
class HotelTutorials {
public:
    static constexpr const char* kName = "Tutorials";
    static TutorialController& Build(engine::GameObject& canvas);
};

}  // namespace game
