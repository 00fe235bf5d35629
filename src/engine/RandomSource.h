#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>

namespace engine {

class Engine;

// The run's one seedable source of draws (an engine service): every drawer of the game seeds its
// own generator from a named stream of it, so a seed replays a run and the streams stay apart
// however many draws each one makes. The seed comes from the engine's configuration.
class RandomSource {
public:
    explicit RandomSource(Engine& engine);
    static RandomSource& get();

    uint64_t runSeed() const { return seed_; }
    // The next seed of the stream: the first call of a stream gives the same value for the same run
    // seed, the next calls the values after it.
    unsigned nextSeed(std::string_view stream);
    // A generator seeded with the current engine's next seed of the stream (the default
    // configuration's stream when no engine runs).
    static std::mt19937 Seeded(std::string_view stream);
    // A seed no run repeats, for interactive play.
    static uint64_t FreshSeed();

private:
    explicit RandomSource(uint64_t seed) : seed_(seed) {}
    uint64_t seed_;
    std::map<std::string, std::mt19937_64, std::less<>> streams_;
};

}  // namespace engine
