#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "support/EngineHarness.h"

namespace game {
class AssistantCharacter;
class CustomerController;
class CustomerFactory;
class GameController;
class ScreenMachines;
class LevelScore;
class RestRoom;
struct LevelData;
}  // namespace game

namespace fixtures {

// Records every message of the bus types it listens to.
class BusLog : public game::IMessageHandle {
public:
    void Handle(const game::Message& message) override { messages.push_back(message); }
    size_t count(game::ZubMessageType type) const;
    std::vector<game::Message> messages;
};

// A small hotel scene built from a layout and tables written in the test, with a level started as the
// game loop starts it; taps go through the objects' tap targets and frames run on the harness's clocks.
class LevelFixture {
public:
    explicit LevelFixture(testing_support::EngineHarness& harness);
    ~LevelFixture();

    // Tables and layout (JSON texts); defaults are a one-room hotel 1.
    void setHotel(std::string hotelJson) { hotelJson_ = std::move(hotelJson); }
    void setLayout(std::string layoutJson) { layoutJson_ = std::move(layoutJson); }
    void setHelp(std::string helpJson) { helpJson_ = std::move(helpJson); }
    // Builds the scene and starts the level through the scene's game loop (two frames: stations
    // initialised, spawning, OnGameStart, OnGamePlay); the loop then stops and ends the level itself.
    game::LevelData& start(const std::string& levelJson);
    // Builds the scene (with bare screen machines) only.
    void build();
    // Sends the end messages by hand (the running loop sends its own).
    void end();

    void tap(const std::string& objectName);
    void step(double dt = testing_support::EngineHarness::kFrame) { h_.step(dt); }
    void runFor(double seconds) { h_.runFor(seconds); }
    bool runUntil(const std::function<bool()>& predicate, double limitSeconds) { return h_.runUntil(predicate, limitSeconds); }

    game::CustomerFactory& factory() const;
    game::AssistantCharacter& clerk() const;
    game::LevelScore& score() const;
    game::GameController& loop() const;
    game::ScreenMachines& screens() const { return *screens_; }
    game::RestRoom& room(int id) const;
    std::vector<game::CustomerController*> guests() const;
    game::LevelData& level() const { return *level_; }
    BusLog& bus() { return bus_; }
    testing_support::EngineHarness& harness() { return h_; }

    static std::string DefaultHotel();
    static std::string DefaultLayout();
    // A level of hotel 1 with these guests (JSON objects of CustomerData) and order groups.
    static std::string Level(int levelId, const std::string& customers, const std::string& orders, int maxQueue = 4,
                             int objectiveId = 0);

private:
    testing_support::EngineHarness& h_;
    std::string hotelJson_;
    std::string layoutJson_;
    std::string helpJson_;
    std::shared_ptr<game::LevelData> level_;
    game::ScreenMachines* screens_ = nullptr;
    BusLog bus_;
    game::BusSubscriptions busTokens_;
    bool built_ = false;
};

}  // namespace fixtures
