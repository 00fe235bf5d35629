#pragma once
#include <string>

#include "engine/Component.h"

namespace game {
class AssistantCharacter;
class CustomerController;
class CustomerFactory;
class GameController;
class RestRoom;
}  // namespace game

namespace app {

// A simple player for headless runs: it reads the level's state and acts only by tapping the desks,
// stations and rooms the way a player would, and declines every second-chance offer.
class ScriptedPlayer : public engine::Component {
public:
    static constexpr double kThinkSeconds = 0.3;  // game time between two decisions

    int taps() const { return taps_; }
    int offersDeclined() const { return declined_; }

    void update() override;

private:
    bool act(game::CustomerFactory& factory, game::AssistantCharacter& clerk);
    bool placeGuest(game::CustomerFactory& factory);
    bool serveRooms(game::CustomerFactory& factory, game::AssistantCharacter& clerk);
    bool tapStationWithItem(int itemId);
    game::RestRoom* freeRoomFor(const game::CustomerFactory& factory, const game::CustomerController& guest) const;
    bool tap(const std::string& objectName);
    bool tap(engine::GameObject& object);

    double nextDecision_ = 0;
    int taps_ = 0;
    int declined_ = 0;
};

}  // namespace app
