#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// A skeleton drawn in the UI; every play goes to track 0.
class SpineGraphicAnimationController : public engine::Component {
public:
    static constexpr int kTrack = 0;

    // The skeleton; the one on this object when unset.
    engine::SkeletonAnimation* skeletonGraphic = nullptr;
    std::string currentAnim;
    float originTimeScale = 1;

    void awake() override;

    // Nothing when `anim` is the current one; otherwise plays it, mixing from the previous one.
    void PlayAnimation(const std::string& anim, bool isLoop);
    // Plays it even when it is the current one (restarts it).
    void PlayAnimationDuplicatable(const std::string& anim, bool isLoop);
    // Clears the track first: no mixing.
    void PlayAnimationNonBlend(const std::string& anim, bool isLoop);
    // Plays it with that time scale on its track entry.
    void PlayAnimation(const std::string& anim, bool isLoop, float timeScale);
    // Queues it after the current entry, `delay` seconds after that one ends.
    void AddAnimation(const std::string& anim, bool isLoop, float delay);
    void SetMachineSkin(const std::string& skinName);
    // Saves the animation state's time scale and stops it; Resume gives it back.
    void Pause();
    void Resume();
    bool IsPaused() const { return paused_; }

private:
    engine::SkeletonAnimation* skeleton();
    void Play(const std::string& anim, bool isLoop, float timeScale);
    bool paused_ = false;
};

}  // namespace game
