/*
 * Keeps the level's stations with their casts done once and serves the active ones grouped by
 * kind. Active renews two layers separately: the casts when the engine or its hierarchy version
 * changes, the lists when the scene stamp changes. The lists point into stations_, so a caller
 * should not hold their entries past a later call that rebuilds them.
 */
#include "app/bot/StationIndex.h"

#include <algorithm>

#include "simulation/stations/MachineBase.h"
#include "simulation/stations/CheeseMachine.h"
#include "simulation/stations/CleanRoom.h"
#include "simulation/stations/KebabMachine.h"
#include "simulation/stations/KitchenSlot.h"
#include "simulation/stations/SouvenirStall.h"
#include "simulation/stations/TakeAwayMachine.h"
#include "simulation/stations/ToppingMachine.h"
#include "simulation/stations/WaterMachine.h"
#include "simulation/stations/WaterManualMachine.h"

namespace app {

const ActiveStations& StationIndex::Active(const engine::Engine& engine) {
    const auto stamp = SceneStamp::Of(engine);
    if (activeAt_ == stamp) return active_;
    if (engine_ != &engine || version_ != engine.hierarchyVersion()) {
        classify(engine.findObjectsOfType<game::MachineBase>(true));
        engine_ = &engine;
        version_ = engine.hierarchyVersion();
    }
    // This has to follow classify, which may replace the storage of stations_ and leave the old
    // list entries dangling.
    for (auto* list : {&active_.all, &active_.slots, &active_.stalls, &active_.shelves, &active_.queues}) list->clear();
    for (const auto& s : stations_) {
        // Inactive stations stay in stations_ and are left out only here, so switching one on or
        // off needs no new cast.
        if (!KeptSearch<game::MachineBase>::Searchable(*s.machine)) continue;
        active_.all.push_back(&s);
        if (s.slot) active_.slots.push_back(&s);
        if (s.stall) active_.stalls.push_back(&s);
        if (s.shelf) active_.shelves.push_back(&s);
        if (s.queue) active_.queues.push_back(&s);
    }
    activeAt_ = stamp;
    return active_;
}

void StationIndex::classify(const std::vector<game::MachineBase*>& machines) {
    // The same live stations in the same order (the structure changed elsewhere): their casts stand.
    auto same = [](const game::MachineBase* m, const Station& s) { return s.machine == m && s.self.exists(); };
    // Given both ends, std::equal is false for lists of different length. The exists() test
    // catches a new station placed at the address of a destroyed one.
    if (std::equal(machines.begin(), machines.end(), stations_.begin(), stations_.end(), same)) return;
    // The old list has to outlive the loop, because known points into it.
    std::vector<Station> before = std::move(stations_);
    stations_.clear();
    stations_.reserve(machines.size());
    for (size_t i = 0; i < machines.size(); ++i) {
        auto* m = machines[i];
        // The same live object as before: the same casts (most often at the same place).
        auto same = [m](const Station& s) { return s.machine == m && s.self.exists(); };
        // The same index is tried first as it costs one comparison. When a station is inserted at
        // index 2, those behind it move by one and are found by the search below.
        const Station* known = i < before.size() && same(before[i]) ? &before[i] : nullptr;
        if (!known)
            if (auto it = std::find_if(before.begin(), before.end(), same); it != before.end()) known = &*it;
        stations_.push_back(known ? *known : cast(m));
    }
}

Station StationIndex::cast(game::MachineBase* m) {
    Station s;
    s.self.reset(m);
    s.machine = m;
    // The casts do not exclude each other: an object of several kinds fills several fields, and
    // Active then puts it in several lists.
    s.slot = dynamic_cast<game::KitchenSlot*>(m);
    s.stall = dynamic_cast<game::SouvenirStall*>(m);
    s.shelf = dynamic_cast<game::WaterManualMachine*>(m);
    s.pickUp = dynamic_cast<game::TakeAwayMachine*>(m);
    s.topping = dynamic_cast<game::ToppingMachine*>(m);
    s.cheese = dynamic_cast<game::CheeseMachine*>(m);
    s.queue = dynamic_cast<game::IQueueMachine*>(m);
    s.takeAway = dynamic_cast<game::ITakeAway*>(m);
    s.cleanRoom = dynamic_cast<game::CleanRoom*>(m);
    s.kebab = dynamic_cast<game::KebabMachine*>(m);
    s.water = dynamic_cast<game::WaterMachine*>(m);
    return s;
}

}  // namespace app
