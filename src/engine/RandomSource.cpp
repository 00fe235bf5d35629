/*
 * Derives repeatable seeds from the run seed, one independent generator per stream name. A
 * stream's generator is made at its first draw and kept in streams_, so later draws continue it.
 */
#include "engine/RandomSource.h"

#include "engine/util/Crypto.h"
#include "engine/Engine.h"

namespace engine {

namespace {
constexpr uint32_t kLowBits = 0xffffffffu;

// FNV-1a: a stream's name as a number that does not change between builds.
uint32_t nameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}
}  // namespace

RandomSource::RandomSource(Engine& engine) : seed_(engine.config().randomSeed) {}

RandomSource& RandomSource::get() { return Engine::current().service<RandomSource>(); }

unsigned RandomSource::nextSeed(std::string_view stream) {
    auto it = streams_.find(stream);
    if (it == streams_.end()) {
        // Both halves of the 64-bit seed and the name go in, so changing either gives another
        // sequence.
        std::seed_seq seq{static_cast<uint32_t>(seed_ & kLowBits), static_cast<uint32_t>(seed_ >> 32), nameHash(stream)};
        it = streams_.emplace(std::string(stream), std::mt19937_64(seq)).first;
    }
    return static_cast<unsigned>(it->second() & kLowBits);
}

std::mt19937 RandomSource::Seeded(std::string_view stream) {
    if (auto* e = Engine::tryCurrent()) return std::mt19937(e->service<RandomSource>().nextSeed(stream));
    // Made anew on each call, so without an engine a stream name gives the same generator every
    // time.
    RandomSource fallback(EngineConfig{}.randomSeed);
    return std::mt19937(fallback.nextSeed(stream));
}

uint64_t RandomSource::FreshSeed() {
    uint64_t seed = 0;
    const auto bytes = randomBytes(sizeof seed);
    // Shifts bytes in from the right: 0x12 then 0x34 gives 0x1234.
    for (unsigned char b : bytes) seed = (seed << 8) | b;
    return seed;
}

}  // namespace engine
