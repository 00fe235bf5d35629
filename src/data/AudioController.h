#pragma once
#include <string>
#include <vector>

#include "engine/device/AudioSource.h"
#include "engine/anim/Easing.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

namespace game {

// The game's one sound service: a music channel, a one-shot effect channel, looped effects as
// temporary copies, and the haptic warning. Its three switches live in the preference store.
class AudioController : public engine::Singleton<AudioController> {
public:
    static constexpr const char* kMusicKey = "music_audio";
    static constexpr const char* kSfxKey = "sfx_audio";
    static constexpr const char* kVibrationKey = "vibration_audio";
    static constexpr double kFadeSeconds = 1.0;

    AudioController(engine::AudioSource* music = nullptr, engine::AudioSource* sfx = nullptr)
        : musicSource_(music), sfxSource_(sfx) {}

    bool Music() const;
    void SetMusic(bool on);
    bool SFX() const;
    void SetSFX(bool on);
    bool Vibration() const;
    void SetVibration(bool on);

    void PlayMusic(const std::string& clip, bool isLoop);
    void PlaySfx(const std::string& clip, bool isLoop = false, float duration = 0);
    void SetSfxVolume(float amount);
    void Vibrate();

    bool IsMusicMute() const { return isMusicMute_; }
    bool IsSfxMute() const { return isSfxMute_; }
    float OriginVolume() const { return originVol_; }
    // The looped effects still playing.
    std::vector<engine::AudioSource*> LoopedEffects() const;

protected:
    void onRegistered() override;

private:
    engine::Routine fade(float to, engine::Ease curve, bool stopAtEnd);
    engine::Routine endLoop(engine::Weak<engine::AudioSource> source, double seconds);
    static void store(const char* key, bool on);

    engine::Weak<engine::AudioSource> musicSource_;
    engine::Weak<engine::AudioSource> sfxSource_;
    float originVol_ = 1;
    bool isMusicMute_ = false;
    bool isSfxMute_ = false;
    std::vector<engine::Weak<engine::AudioSource>> sfxList_;
    engine::RoutineHandle fadeRoutine_;
};

}  // namespace game
