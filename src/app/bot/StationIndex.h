#pragma once
#include <cstdint>
#include <vector>

#include "app/KeptSearch.h"
#include "engine/Object.h"

namespace game {
class CheeseMachine;
class CleanRoom;
class IQueueMachine;
class ITakeAway;
class KebabMachine;
class KitchenSlot;
class MachineBase;
class SouvenirStall;
class TakeAwayMachine;
class ToppingMachine;
class WaterMachine;
class WaterManualMachine;
}  // namespace game

namespace app {

// One station with what it is cast to each kind the bot reads (null where it is not one).
struct Station {
    engine::Weak<game::MachineBase> self;  // tells whether a pointer seen again is still this station
    game::MachineBase* machine = nullptr;
    game::KitchenSlot* slot = nullptr;
    game::SouvenirStall* stall = nullptr;
    game::WaterManualMachine* shelf = nullptr;
    game::TakeAwayMachine* pickUp = nullptr;
    game::ToppingMachine* topping = nullptr;
    game::CheeseMachine* cheese = nullptr;
    game::IQueueMachine* queue = nullptr;
    game::ITakeAway* takeAway = nullptr;
    game::CleanRoom* cleanRoom = nullptr;
    game::KebabMachine* kebab = nullptr;
    game::WaterMachine* water = nullptr;
};

// The active stations in scene order, as Engine::findObjectsOfType lists them, and among them (in
// the same order) those of each kind the bot looks through.
struct ActiveStations {
    std::vector<const Station*> all;
    std::vector<const Station*> slots;    // kitchen slots
    std::vector<const Station*> stalls;   // souvenir stalls
    std::vector<const Station*> shelves;  // hand-filled shelves
    std::vector<const Station*> queues;   // stations with a line of guests
};

// The level's stations, each cast once: a change of the scene's structure lists them again and casts
// only the new ones. The active lists are taken again once the scene stamp changes.
class StationIndex {
public:
    const ActiveStations& Active(const engine::Engine& engine);

private:
    void classify(const std::vector<game::MachineBase*>& machines);
    static Station cast(game::MachineBase* m);

    const engine::Engine* engine_ = nullptr;
    uint64_t version_ = 0;  // the hierarchy version the stations were cast at
    std::vector<Station> stations_;  // not destroyed when cast, inactive ones too
    ActiveStations active_;
    SceneStamp activeAt_;  // the stamp active_ was taken at
};

}  // namespace app
