#include "engine/device/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/device/AudioClips.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

double AudioSource::lengthOf(const std::string& clip) const { return AudioClips::get().length(clip).value_or(0); }

void AudioSource::record(const std::string& clip, bool oneShot, float volume) {
    plays_.push_back(clip);
    AudioClips::get().record({clip, gameObject().name(), oneShot, oneShot ? false : loop_, volume,
                              Engine::current().clocks().realTime});
}

void AudioSource::setClip(std::string clip) {
    if (clip == clip_) return;
    playing_ = paused_ = false;
    time_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::play() {
    if (clip_.empty() || !isActiveAndEnabled()) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    record(clip_, false, volume_);
}

void AudioSource::playOneShot(const std::string& clip, float volumeScale) {
    if (clip.empty() || !isActiveAndEnabled()) return;
    float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.f, 1.f) : 0.f;
    oneShots_.push_back({clip, lengthOf(clip)});
    record(clip, true, volume_ * scale);
}

void AudioSource::stop() {
    playing_ = paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::pause() {
    if (playing_) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

void AudioSource::setVolume(float v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

void AudioSource::update() {
    const auto& c = Engine::current().clocks();
    double dt = mode_ == AnimatorUpdateMode::UnscaledTime ? c.unscaledDeltaTime : c.deltaTime;
    for (auto& s : oneShots_) s.remaining -= dt;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return s.remaining <= 0; }),
                    oneShots_.end());
    if (!playing_ || paused_) return;
    time_ += dt;
    double len = lengthOf(clip_);
    if (loop_) {
        if (len > 0) time_ = std::fmod(time_, len);
        return;
    }
    if (time_ + 1e-9 < len) return;
    std::string finished = clip_;
    playing_ = false;
    time_ = 0;
    onFinished_.invoke(this, "onFinished", finished);
}

}  // namespace engine
