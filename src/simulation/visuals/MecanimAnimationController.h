#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Animator;
class SkeletonAnimation;
}  // namespace engine

namespace game {

// A skeleton driven by an animation controller (stations). Does nothing while the skeleton's object is inactive.
class MecanimAnimationController : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    engine::SkeletonAnimation* skeletonMecanim = nullptr;
    std::string currentAnim;

    void awake() override;
    void SetMachineSkin(const std::string& skinName);
    void PlayAnimation(const std::string& anim);
    void Pause();
    void Resume();

private:
    bool live() const;
};

}  // namespace game
