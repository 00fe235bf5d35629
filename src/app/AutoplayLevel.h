#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// One level played headless: the game's services, the current level's hotel scene (or a bare scene
// when the hotel has no layout), the game loop and the scripted player, on the engine's manual clocks.
class AutoplayLevel {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr double kTargetScreenSeconds = 2.5;  // real time the target screen stays
    static constexpr uint64_t kFrameLimit = 60ull * 60 * 30;

    struct Result {
        bool ok = false;  // the level ran to its win or lose screen
        int hotel = 0;
        int level = 0;
        std::string result = "none";  // "win", "lose" or "none"
        int coins = 0, likes = 0, happy = 0, served = 0;
        double gameSeconds = 0;
        uint64_t frames = 0;
        std::string error;
    };

    explicit AutoplayLevel(engine::Engine& engine, uint64_t seed) : engine_(engine), seed_(seed) {}

    // Boots the services and loads the save; false with `error` set when that fails.
    bool Boot(std::string& error);
    // Plays the current level once.
    Result PlayOne();
    // "hotel 1 level 3: win, coins 40, likes 2, happy 1, served 1, 61.5 s, 3690 frames".
    static std::string Line(const Result& r);

private:
    bool step();
    bool runUntil(const std::function<bool()>& predicate, uint64_t limit);
    bool loadHotelScene(const std::string& sceneName);
    void addLevelObjects();

    engine::Engine& engine_;
    uint64_t seed_;
    uint64_t frames_ = 0;
};

}  // namespace app
