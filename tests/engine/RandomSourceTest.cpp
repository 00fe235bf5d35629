/*
 * Checks that an engine's seed fixes what RandomSource hands out. Sequences are drawn under an
 * engine built with a chosen seed: the same seed and stream name must replay, and changing either
 * must give other numbers. RandomSource is reached through static calls and follows the engine
 * alive at that moment, so the engine is built before the draws.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Engine.h"
#include "engine/RandomSource.h"

namespace {

using engine::RandomSource;

// The engine lives for this call alone, so a second call with the same seed starts its streams
// from the beginning.
std::vector<unsigned> draws(uint64_t seed, const char* stream, int n) {
    engine::EngineConfig config;
    config.randomSeed = seed;
    engine::Engine e(config);
    std::vector<unsigned> out;
    for (int i = 0; i < n; ++i) out.push_back(RandomSource::get().nextSeed(stream));
    return out;
}

TEST(RandomSource, ASeedReplaysEachStreamAndOtherSeedsDiffer) {
    EXPECT_EQ(draws(7, "wheel", 3), draws(7, "wheel", 3));
    EXPECT_NE(draws(7, "wheel", 3), draws(8, "wheel", 3));
    EXPECT_NE(draws(7, "wheel", 3), draws(7, "market", 3));
    const auto three = draws(7, "wheel", 3);
    EXPECT_EQ(std::set<unsigned>(three.begin(), three.end()).size(), 3u);  // each call its next seed
}

TEST(RandomSource, AStreamDoesNotMoveWithTheDrawsOfAnother) {
    engine::EngineConfig config;
    config.randomSeed = 7;
    engine::Engine e(config);
    for (int i = 0; i < 5; ++i) RandomSource::get().nextSeed("guests");
    EXPECT_EQ(RandomSource::get().nextSeed("wheel"), draws(7, "wheel", 1)[0]);
}

TEST(RandomSource, GeneratorsAreSeededFromTheCurrentEnginesRun) {
    auto first = [](uint64_t seed) {
        engine::EngineConfig config;
        config.randomSeed = seed;
        engine::Engine e(config);
        return RandomSource::Seeded("wheel")();
    };
    EXPECT_EQ(first(3), first(3));
    EXPECT_NE(first(3), first(4));
    // No engine is alive here, and two fresh seeds in a row must still differ.
    EXPECT_NE(RandomSource::FreshSeed(), RandomSource::FreshSeed());
}

}  // namespace
