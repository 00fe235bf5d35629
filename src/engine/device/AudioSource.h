#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/Component.h"
#include "engine/Listeners.h"

namespace engine {

// A sound source. A clip that does not loop stops by itself after its length (from AudioClips);
// a clip without a known length stops at the next frame. Time is real time unless set to game time.
class AudioSource : public Component {
public:
    void update() override;
    void onDisable() override { stop(); }

    const std::string& clip() const { return clip_; }
    // Changing the clip stops the source.
    void setClip(std::string clip);
    void play();
    // Plays a clip once over whatever else plays; several may overlap.
    void playOneShot(const std::string& clip, float volumeScale = 1);
    void stop();
    void pause();
    void unPause();

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    size_t oneShotsPlaying() const { return oneShots_.size(); }
    double time() const { return time_; }

    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void setVolume(float v);
    bool mute() const { return mute_; }
    void setMute(bool m) { mute_ = m; }
    // Heard as loud: playing, not muted, volume above zero.
    bool audible() const { return isPlaying() && !mute_ && volume_ > 0; }

    AnimatorUpdateMode updateMode() const { return mode_; }
    void setUpdateMode(AnimatorUpdateMode m) { mode_ = m; }

    // Heard with the clip's name when a clip stops by itself.
    void addFinishedListener(std::function<void(const std::string&)> fn) { onFinished_.add(std::move(fn)); }
    // Clips this source started, in order.
    const std::vector<std::string>& plays() const { return plays_; }

private:
    struct OneShot { std::string clip; double remaining; };
    double lengthOf(const std::string& clip) const;
    void record(const std::string& clip, bool oneShot, float volume);
    std::string clip_;
    bool playing_ = false, paused_ = false, loop_ = false, mute_ = false;
    float volume_ = 1;
    double time_ = 0;
    std::vector<OneShot> oneShots_;
    AnimatorUpdateMode mode_ = AnimatorUpdateMode::UnscaledTime;
    Listeners<const std::string&> onFinished_;
    std::vector<std::string> plays_;
};

}  // namespace engine
