/*
 * Keeps a companion beside its guest, stepped once per frame by a routine that starts when the
 * component is enabled. Each step acts on the current state, then lets the agent's horizontal
 * speed decide the facing, so walking overrides a turn toward the guest. Without a live guest a
 * step does nothing, so even a free move's arrival goes unnoticed.
 */
#include "simulation/guests/FollowerController.h"

#include "engine/anim/Animator.h"
#include "engine/GameObject.h"
#include "engine/world/NavAgent.h"
#include "simulation/guests/CustomerController.h"

namespace game {

namespace {
constexpr float kSnapRadius = 4;  // how far off the walkable area the point behind the guest may lie
}  // namespace

void FollowerController::awake() {
    if (!navAgent) navAgent = getComponent<engine::NavAgent>();
    if (!characterAnimator) characterAnimator = gameObject().getComponentInChildren<engine::Animator>(true);
}

void FollowerController::onEnable() {
    state = FollowerState::Follow;
    startRoutine(FollowLoop());
}

void FollowerController::PlayAnimation(const std::string& name) {
    if (characterAnimator) characterAnimator->play(name);
}

// The state stays FreeMove after arrival until something changes it. A second call before arrival
// replaces the first callback, which is then dropped without running.
void FollowerController::FreeMove(engine::Vec3 destination, std::function<void()> onReach) {
    state = FollowerState::FreeMove;
    onReachDestination = std::move(onReach);
    if (navAgent) navAgent->setDestination(destination);
}

// Rotation 0 gives -1, so with the guest at x = 3 the follow point lies at 3 - 0.5 * -1 = 3.5; at
// rotation 180 it lies at 2.5.
int FollowerController::GetFacing() const {
    if (!mainCharacter_) return -1;
    return std::abs(mainCharacter_->facingRotation) < 1 ? -1 : 1;
}

void FollowerController::FaceGuest() {
    if (!mainCharacter_) return;
    facingRotation = mainCharacter_->gameObject().position().x < gameObject().position().x ? 0 : 180;
}

engine::Routine FollowerController::FollowLoop() {
    while (true) {
        Step();
        co_await engine::nextFrame();
    }
}

void FollowerController::Step() {
    if (!mainCharacter_ || mainCharacter_->isDestroyed()) return;
    switch (state) {
        case FollowerState::Follow: {
            float speed = navAgent ? navAgent->velocity().length() : 0;
            PlayAnimation(speed > 0.1f ? "Run" : "Idle");
            if (speed <= 0.1f) FaceGuest();
            // Half a unit behind the guest, slightly farther back in depth.
            engine::Vec3 behind = mainCharacter_->gameObject().position() +
                                  engine::Vec3(-0.5f * static_cast<float>(GetFacing()), 0, 0.3f);
            if (navAgent && navAgent->enabled()) {
                // Not sent again while it still walks to the point behind the guest or rests on it.
                placement_.Send(*navAgent, behind, kSnapRadius, LinePlacement::AreasGeneration(*navAgent));
            }
            break;
        }
        case FollowerState::FreeMove:
            if (onReachDestination && navAgent &&
                engine::Vec3::distance(gameObject().position(), navAgent->destination()) < 0.2f) {
                // Moved out and cleared before the call, so the callback may start another free
                // move without its new callback being wiped.
                auto reach = std::move(onReachDestination);
                onReachDestination = nullptr;
                reach();
            }
            break;
        case FollowerState::Sit:
            FaceGuest();
            break;
    }
    // Speeds within 0.1 either way keep the facing set above, so it does not flicker near
    // standstill.
    if (navAgent) {
        float vx = navAgent->velocity().x;
        if (vx > 0.1f) facingRotation = 180;
        else if (vx < -0.1f) facingRotation = 0;
    }
}

}  // namespace game
