#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/util/Math.h"
#include "engine/Routine.h"
#include "simulation/guests/LinePlacement.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace game {

class CustomerController;

enum class FollowerState : int { Follow = 0, FreeMove = 1, Sit = 2 };

// A guest's companion: walks half a unit behind the guest, or to a point it was sent to, or sits.
class FollowerController : public engine::Component {
public:
    engine::Animator* characterAnimator = nullptr;
    engine::NavAgent* navAgent = nullptr;
    FollowerState state = FollowerState::Follow;
    std::function<void()> onReachDestination;
    int sortingOrder = 1;
    float facingRotation = 0;  // the visual's turn about the vertical axis: 0 or 180

    CustomerController* MainCharacter() const { return mainCharacter_; }
    void SetMainCharacter(CustomerController* guest) { mainCharacter_ = guest; }

    void PlayAnimation(const std::string& name);
    void ChangeState(FollowerState next) { state = next; }
    void ChangeSortingOrder(int order) { sortingOrder = order; }
    void FreeMove(engine::Vec3 destination, std::function<void()> onReach);
    // -1 while the guest faces its default side, else +1.
    int GetFacing() const;

    void awake() override;
    void onEnable() override;

private:
    engine::Routine FollowLoop();
    void Step();
    void FaceGuest();
    CustomerController* mainCharacter_ = nullptr;
    LinePlacement placement_;             // where the follow step last sent the agent
};

}  // namespace game
