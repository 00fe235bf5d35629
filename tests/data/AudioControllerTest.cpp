/*
 * Drives AudioController against real engine audio sources and checks what can be heard, stored
 * and felt. The fixture builds a playing music source and an effects source, then registers the
 * controller on their parent; a test flips switches or plays clips and lets the harness run time.
 * Results are read from the sources themselves and from the shared Prefs, Haptics and AudioClips
 * objects. Preferences meant to affect start-up have to be written before the controller is
 * registered. The last test covers ButtonClickAudio, which needs the controller in place.
 */
#include "data/AudioController.h"

#include <gtest/gtest.h>

#include "data/ButtonClickAudio.h"
#include "engine/device/AudioClips.h"
#include "engine/GameObject.h"
#include "engine/device/Haptics.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

using testing_support::EngineHarness;

// The harness is declared first because root is created from its engine while the members are
// initialised.
struct Audio {
    EngineHarness h;
    engine::GameObject& root = h.engine().createObject("Audio");
    engine::AudioSource* music = nullptr;
    engine::AudioSource* sfx = nullptr;

    // Kept apart from construction so that a test can store preferences first. The music is given
    // its volume and started before the controller is added, since registration takes that volume
    // as the level to fade back to and may stop the source.
    AudioController& make(float musicVolume = 0.8f) {
        music = &root.createChild("Music").addComponent<engine::AudioSource>();
        music->setVolume(musicVolume);
        music->setClip("theme");
        music->setLoop(true);
        music->play();
        sfx = &root.createChild("Sfx").addComponent<engine::AudioSource>();
        return root.addComponent<AudioController>(music, sfx);
    }
};

TEST(AudioController, AFreshInstallHasEverythingOn) {
    Audio a;
    auto& audio = a.make();
    EXPECT_TRUE(audio.Music());
    EXPECT_TRUE(audio.SFX());
    EXPECT_TRUE(audio.Vibration());
    EXPECT_FALSE(audio.IsMusicMute());
    EXPECT_FALSE(audio.IsSfxMute());
    EXPECT_TRUE(a.music->isPlaying());
    audio.Vibrate();
    EXPECT_EQ(engine::Haptics::get().count(engine::Haptics::Kind::Warning), 1u);
}

TEST(AudioController, SwitchesPersistAndVibrationObeysItsSwitch) {
    Audio a;
    auto& audio = a.make();
    audio.SetVibration(false);
    audio.SetSFX(false);
    audio.Vibrate();
    EXPECT_EQ(engine::Haptics::get().events().size(), 0u);
    // The fallback of 1 means a missing key would read as on, so a 0 proves that the switch was
    // written.
    EXPECT_EQ(engine::Prefs::get().getInt("vibration_audio", 1), 0);
    EXPECT_EQ(engine::Prefs::get().getInt("sfx_audio", 1), 0);
    EXPECT_TRUE(audio.IsSfxMute());
    audio.SetVibration(true);
    audio.Vibrate();
    EXPECT_EQ(engine::Haptics::get().count(engine::Haptics::Kind::Warning), 1u);
}

TEST(AudioController, StoredMusicOffStopsTheMusicAtRegistration) {
    Audio a;
    // Stored before make(), which starts the music itself; the silence checked below is therefore
    // the controller's doing at registration.
    engine::Prefs::get().setInt("music_audio", 0);
    engine::Prefs::get().setInt("sfx_audio", 0);
    auto& audio = a.make();
    EXPECT_TRUE(audio.IsMusicMute());
    EXPECT_TRUE(audio.IsSfxMute());
    EXPECT_FALSE(a.music->isPlaying());
}

TEST(AudioController, MusicOffFadesOutInRealTimeThenStops) {
    Audio a;
    auto& audio = a.make(0.8f);
    a.h.engine().setTimeScale(0);  // the fade ignores the pause
    audio.SetMusic(false);
    EXPECT_TRUE(audio.IsMusicMute());
    // The fade takes about a second: after 0.5 s the volume lies strictly between 0 and 0.8, and
    // after 1.1 s in all the source is silent and stopped. The mute flag, in contrast, changes at
    // once.
    a.h.runFor(0.5);
    EXPECT_TRUE(a.music->isPlaying());
    EXPECT_LT(a.music->volume(), 0.8f);
    EXPECT_GT(a.music->volume(), 0.0f);
    a.h.runFor(0.6);
    EXPECT_FLOAT_EQ(a.music->volume(), 0.0f);
    EXPECT_FALSE(a.music->isPlaying());
}

TEST(AudioController, MusicOnRestartsAndFadesUpToTheRegisteredVolume) {
    Audio a;
    auto& audio = a.make(0.8f);
    audio.SetMusic(false);
    // Longer than the fade, so switching on again starts from a stopped source and not from a fade
    // under way.
    a.h.runFor(1.2);
    ASSERT_FALSE(a.music->isPlaying());
    audio.SetMusic(true);
    EXPECT_TRUE(a.music->isPlaying());
    a.h.runFor(0.5);
    EXPECT_LT(a.music->volume(), 0.8f);
    a.h.runFor(0.6);
    EXPECT_FLOAT_EQ(a.music->volume(), 0.8f);
    EXPECT_FLOAT_EQ(audio.OriginVolume(), 0.8f);
}

TEST(AudioController, SwitchingBackMidFadeTakesOverTheFade) {
    Audio a;
    auto& audio = a.make(1.0f);
    audio.SetMusic(false);
    a.h.runFor(0.5);
    audio.SetMusic(true);
    // The first fade would have ended about 0.5 s into this wait, so a stop left over from it
    // would show here.
    a.h.runFor(1.2);
    EXPECT_TRUE(a.music->isPlaying());  // the old fade's stop never comes
    EXPECT_FLOAT_EQ(a.music->volume(), 1.0f);
}

TEST(AudioController, PlayMusicWhileOffSetsTheClipSilently) {
    Audio a;
    auto& audio = a.make();
    audio.SetMusic(false);
    a.h.runFor(1.2);
    // The clip is swapped although nothing sounds, so switching the music on later plays "lobby"
    // and not the earlier "theme".
    audio.PlayMusic("lobby", true);
    EXPECT_EQ(a.music->clip(), "lobby");
    EXPECT_FALSE(a.music->isPlaying());
    audio.SetMusic(true);
    EXPECT_TRUE(a.music->isPlaying());
    EXPECT_EQ(a.music->clip(), "lobby");
}

TEST(AudioController, OneShotEffectsOverlapAndObeyTheSwitch) {
    Audio a;
    auto& audio = a.make();
    engine::AudioClips::get().setLength("coin", 0.5);
    audio.PlaySfx("coin");
    audio.PlaySfx("coin");
    // No time passes between the two calls, so both half-second plays are still sounding on the
    // one source.
    EXPECT_EQ(a.sfx->oneShotsPlaying(), 2u);
    audio.SetSFX(false);
    audio.PlaySfx("coin");
    EXPECT_EQ(engine::AudioClips::get().playCount("coin"), 2u);
}

TEST(AudioController, LoopedEffectPlaysWholeClipLengthsWithinTheDuration) {
    Audio a;
    auto& audio = a.make();
    engine::AudioClips::get().setLength("clean", 3);
    // Ten seconds hold three whole plays of a 3 s clip, so the loop ends at 9 s: still listed
    // after 8.9 s, gone after 9.1 s.
    audio.PlaySfx("clean", true, 10);
    ASSERT_EQ(audio.LoopedEffects().size(), 1u);
    auto* loop = audio.LoopedEffects().front();
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->loop());
    a.h.engine().setTimeScale(0);  // the timer runs in real time
    a.h.runFor(8.9);
    EXPECT_EQ(audio.LoopedEffects().size(), 1u);
    a.h.runFor(0.2);
    EXPECT_TRUE(audio.LoopedEffects().empty());
    // The loop's own object outlives its place in the list until the next frame.
    a.h.step();
    EXPECT_EQ(a.root.find("Sfx (loop)"), nullptr);
}

TEST(AudioController, LoopedEffectShorterThanItsClipIsNeverHeard) {
    Audio a;
    auto& audio = a.make();
    engine::AudioClips::get().setLength("clean", 3);
    // No whole 3 s play fits into 2 s, so the effect is dropped by the first frame.
    audio.PlaySfx("clean", true, 2);
    a.h.step();
    EXPECT_TRUE(audio.LoopedEffects().empty());
}

TEST(AudioController, SfxVolumeChangesOnlyLoopedEffects) {
    Audio a;
    auto& audio = a.make();
    engine::AudioClips::get().setLength("clean", 1);
    audio.PlaySfx("clean", true, 5);
    audio.SetSfxVolume(0.3f);
    EXPECT_FLOAT_EQ(audio.LoopedEffects().front()->volume(), 0.3f);
    EXPECT_FLOAT_EQ(a.sfx->volume(), 1.0f);
}

TEST(ButtonClickAudio, PlaysItsClickUntilDestroyed) {
    Audio a;
    a.make();
    auto& buttonObject = a.h.engine().createObject("Play");
    auto& button = buttonObject.addComponent<engine::ui::Button>();
    buttonObject.addComponent<ButtonClickAudio>("click");
    a.h.step();
    button.clickNow();
    EXPECT_EQ(engine::AudioClips::get().playCount("click"), 1u);
    // The button outlives the component, so the listener has to go with the component, or a later
    // click would reach a destroyed object.
    engine::destroy(*buttonObject.getComponent<ButtonClickAudio>());
    a.h.step();
    EXPECT_EQ(button.listenerCount(), 0u);
}

}  // namespace
}  // namespace game
