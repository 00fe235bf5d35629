/*
 * Drives AudioSource with harness frames instead of real sound: clip lengths are set by hand in
 * AudioClips, and stepping the engine moves the playing position until the clip ends, loops or is
 * stopped. Plays are recorded both on the source and in the shared AudioClips, which the tests
 * read back.
 */
#include <gtest/gtest.h>

#include "engine/device/AudioClips.h"
#include "engine/device/AudioSource.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

TEST(AudioSource, StopsByItselfAfterTheClipLength) {
    EngineHarness h;
    AudioClips::get().setLength("win", 1.0);
    auto& src = h.engine().createObject("Sfx").addComponent<AudioSource>();
    std::vector<std::string> finished;
    src.addFinishedListener([&](const std::string& c) { finished.push_back(c); });
    src.setClip("win");
    src.play();
    EXPECT_TRUE(src.isPlaying());
    h.step(0.5);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_DOUBLE_EQ(src.time(), 0.5);
    // The second half second brings the position to exactly 1.0, the clip length, and reaching it
    // is enough to finish.
    h.step(0.5);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(finished, (std::vector<std::string>{"win"}));
    EXPECT_EQ(src.plays(), (std::vector<std::string>{"win"}));
    EXPECT_EQ(AudioClips::get().playCount("win"), 1u);
}

TEST(AudioSource, RunsInRealTimeByDefaultOrInGameTime) {
    EngineHarness h;
    AudioClips::get().setLength("theme", 1.0);
    auto& g = h.engine().createObject("Audio");
    auto& real = g.addComponent<AudioSource>();
    auto& game = g.addComponent<AudioSource>();
    game.setUpdateMode(AnimatorUpdateMode::Normal);
    // Both sources sit on one object and play the same clip, so the update mode is the only
    // difference between them.
    for (auto* s : {&real, &game}) {
        s->setClip("theme");
        s->play();
    }
    h.engine().setTimeScale(0);
    // 1.5 seconds of real time exceed the 1.0 second clip, but at time scale 0 no game time passes
    // and the second source does not move.
    h.runFor(1.5, 0.25);
    EXPECT_FALSE(real.isPlaying()) << "sound goes on while the game is frozen";
    EXPECT_TRUE(game.isPlaying());
    h.engine().setTimeScale(1);
    h.runFor(1.0, 0.25);
    EXPECT_FALSE(game.isPlaying());
}

TEST(AudioSource, LoopPauseStopMuteAndVolume) {
    EngineHarness h;
    AudioClips::get().setLength("music", 2.0);
    auto& src = h.engine().createObject("Music").addComponent<AudioSource>();
    src.setClip("music");
    src.setLoop(true);
    src.play();
    h.runFor(5, 0.5);
    EXPECT_TRUE(src.isPlaying());
    // 5 seconds in a loop of 2 are two full rounds and 1 second into the third.
    EXPECT_NEAR(src.time(), 1.0, 1e-9);
    src.pause();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(src.isPaused());
    // These 3 seconds would move the position if pausing did not hold it: 1 + 3 is 4, which wraps
    // to 0.
    h.runFor(3, 0.5);
    src.unPause();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(src.time(), 1.0, 1e-9) << "paused time stands still";
    src.setMute(true);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_FALSE(src.audible());
    src.setMute(false);
    // Volume is held within 0 to 1, so 3 becomes 1 and -1 becomes 0. A source at volume 0 is not
    // audible, just like a muted one.
    src.setVolume(3);
    EXPECT_FLOAT_EQ(src.volume(), 1.f);
    src.setVolume(-1);
    EXPECT_FLOAT_EQ(src.volume(), 0.f);
    EXPECT_FALSE(src.audible());
    src.stop();
    EXPECT_FALSE(src.isPlaying());
    // Choosing a clip does not start it; only play() does.
    src.setClip("music");
    EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSource, OneShotsOverlapAndAreRecorded) {
    EngineHarness h;
    AudioClips::get().setLength("click", 0.2);
    auto& src = h.engine().createObject("Sfx").addComponent<AudioSource>();
    src.playOneShot("click");
    src.playOneShot("click", 0.5f);
    EXPECT_EQ(src.oneShotsPlaying(), 2u);
    // One-shots are counted apart from the source's own clip and leave isPlaying() false.
    EXPECT_FALSE(src.isPlaying());
    // 0.25 seconds is longer than the 0.2 second click, so both end in this one frame.
    h.step(0.25);
    EXPECT_EQ(src.oneShotsPlaying(), 0u);
    const auto& plays = AudioClips::get().plays();
    // Exactly two entries are expected, so the shared record has to be empty when the test starts.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
    EXPECT_EQ(plays[1].source, "Sfx");
}

TEST(AudioSource, NothingPlaysWithoutAClipOrWhileInactive) {
    EngineHarness h;
    auto& g = h.engine().createObject("Sfx");
    auto& src = g.addComponent<AudioSource>();
    src.play();
    EXPECT_FALSE(src.isPlaying());
    src.setClip("unknown");
    src.play();
    EXPECT_TRUE(src.isPlaying());
    h.step();
    EXPECT_FALSE(src.isPlaying()) << "a clip of unknown length ends at the next frame";
    // Looping keeps the source from ending by itself, which leaves the deactivation as the reason
    // for the stop.
    src.setLoop(true);
    src.play();
    g.setActive(false);
    EXPECT_FALSE(src.isPlaying()) << "deactivating stops the source";
    src.play();
    EXPECT_FALSE(src.isPlaying());
}

TEST(AudioClips, LoadsTheLengthTableAndRejectsBadOnes) {
    EngineHarness h;
    EXPECT_FALSE(AudioClips::get().loadTable("Audio/none"));
    EXPECT_TRUE(h.log().contains("not found"));
    // A negative length is stored as 0, which differs from a clip never set: that one has no
    // length at all.
    AudioClips::get().setLength("a", -4);
    EXPECT_EQ(AudioClips::get().length("a"), 0.0);
    EXPECT_FALSE(AudioClips::get().length("b").has_value());
}
