/*
 * Routes sound through two shared sources, music and one-shot effects, and gives each looped
 * effect a temporary object of its own. The switches are stored as preferences; the music and
 * effect ones are mirrored in mute flags that playback checks, while vibration is read from the
 * store on each call. Fades and loop endings run as routines over several frames, so sources are
 * held weakly and looked up again after a wait.
 */
#include "data/AudioController.h"

#include <algorithm>
#include <cmath>

#include "engine/device/AudioClips.h"
#include "engine/anim/Easing.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/device/Haptics.h"
#include "engine/storage/Prefs.h"

namespace game {

// The source's starting volume is kept here, before a fade can lower it, because SetMusic(true)
// fades back up to this value.
void AudioController::onRegistered() {
    if (auto* music = musicSource_.get()) originVol_ = music->volume();
    isMusicMute_ = !Music();
    if (isMusicMute_)
        if (auto* music = musicSource_.get()) music->stop();
    isSfxMute_ = !SFX();
}

void AudioController::store(const char* key, bool on) {
    auto& prefs = engine::Prefs::get();
    prefs.setInt(key, on ? 1 : 0);
    prefs.save();
}

bool AudioController::Music() const { return engine::Prefs::get().getInt(kMusicKey, 1) == 1; }
bool AudioController::SFX() const { return engine::Prefs::get().getInt(kSfxKey, 1) == 1; }
bool AudioController::Vibration() const { return engine::Prefs::get().getInt(kVibrationKey, 1) == 1; }

// The choice is stored and the flag set even when the music source is gone; only the audible part
// is skipped then.
void AudioController::SetMusic(bool on) {
    store(kMusicKey, on);
    isMusicMute_ = !on;
    auto* music = musicSource_.get();
    if (!music) return;
    // A fade-out still running would stop the source at its end, even after the music was switched
    // on again, so the old fade ends first.
    stopRoutine(fadeRoutine_);
    if (on) {
        music->play();
        fadeRoutine_ = startRoutine(fade(originVol_, engine::Ease::InQuad, false));
    } else {
        fadeRoutine_ = startRoutine(fade(0, engine::Ease::OutQuad, true));
    }
}

void AudioController::SetSFX(bool on) {
    store(kSfxKey, on);
    isSfxMute_ = !on;
}

void AudioController::SetVibration(bool on) { store(kVibrationKey, on); }

// Moves the music volume to `to` over one second of real time.
engine::Routine AudioController::fade(float to, engine::Ease curve, bool stopAtEnd) {
    auto* music = musicSource_.get();
    if (!music) co_return;
    const float from = music->volume();
    const double start = engine::Time::realTime();
    for (;;) {
        double t = std::min(1.0, (engine::Time::realTime() - start) / kFadeSeconds);
        // Looked up anew each frame: the source may have been destroyed while the routine was
        // suspended.
        auto* source = musicSource_.get();
        if (!source) co_return;
        source->setVolume(from + (to - from) * engine::ease(curve, static_cast<float>(t)));
        if (t >= 1.0) break;
        co_await engine::nextFrame();
    }
    if (stopAtEnd)
        if (auto* source = musicSource_.get()) source->stop();
}

void AudioController::PlayMusic(const std::string& clip, bool isLoop) {
    auto* music = musicSource_.get();
    if (!music) return;
    music->setClip(clip);
    music->setLoop(isLoop);
    if (!isMusicMute_) music->play();
}

void AudioController::PlaySfx(const std::string& clip, bool isLoop, float duration) {
    if (isSfxMute_) return;
    auto* sfx = sfxSource_.get();
    if (!sfx) return;
    if (!isLoop) {
        sfx->playOneShot(clip);
        return;
    }
    auto& copy = gameObject().createChild(sfx->gameObject().name() + " (loop)");
    auto& source = copy.addComponent<engine::AudioSource>();
    source.setVolume(sfx->volume());
    source.setMute(sfx->mute());
    source.setUpdateMode(sfx->updateMode());
    source.setClip(clip);
    source.setLoop(true);
    source.play();
    sfxList_.emplace_back(&source);
    double length = engine::AudioClips::get().length(clip).value_or(0);
    double playTime = 0;
    // Only whole passes of the clip are played: a duration of 5 s with a 2 s clip gives trunc(2.5)
    // = 2 passes, so 4 s. The check on length also keeps an unknown clip from dividing by zero.
    if (length > 0 && std::isfinite(duration) && duration > 0) playTime = length * std::trunc(duration / length);
    startRoutine(endLoop(engine::Weak<engine::AudioSource>(&source), playTime));
}

// The weak reference is taken by value, so the routine holds its own copy across the wait.
engine::Routine AudioController::endLoop(engine::Weak<engine::AudioSource> source, double seconds) {
    if (seconds > 0) co_await engine::waitRealtime(seconds);
    sfxList_.erase(std::remove(sfxList_.begin(), sfxList_.end(), source), sfxList_.end());
    if (auto* s = source.get()) {
        s->stop();
        engine::destroy(s->gameObject());
    }
}

std::vector<engine::AudioSource*> AudioController::LoopedEffects() const {
    std::vector<engine::AudioSource*> out;
    for (const auto& s : sfxList_)
        if (auto* p = s.get()) out.push_back(p);
    return out;
}

// Reaches the loops now running; one started later takes its volume from the effect source.
void AudioController::SetSfxVolume(float amount) {
    for (const auto& s : sfxList_)
        if (auto* p = s.get()) p->setVolume(amount);
}

void AudioController::Vibrate() {
    if (Vibration()) engine::Haptics::get().warning();
}

}  // namespace game
