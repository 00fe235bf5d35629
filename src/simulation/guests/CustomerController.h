#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/tables/LevelData.h"
#include "data/bus/MessageManager.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/util/Math.h"
#include "simulation/guests/CharacterBase.h"
#include "simulation/guests/LinePlacement.h"
#include "simulation/guests/PatienceWindows.h"

namespace engine {
class Animator;
class GameObject;
class NavAgent;
class Trigger;
}  // namespace engine

namespace game {

class FollowerController;
class HotelProduct;
class RoundClockController;

// A guest's stage; the values are stored and compared.
enum class CustomerState : int {
    Start = 0,
    PreCheckIn = 1,
    PreOrder = 2,
    Ordering = 3,
    AfterOrder = 4,
    PreCheckOut = 5,
    AfterCheckOut = 6,
    Done = 7,
};

// A guest: walks through the hotel on the commands of its ring, waits with a three-window patience
// clock and turns each service into likes, tips, happy guests and the check-out payment.
class CustomerController : public CharacterBase, public IMessageHandle {
    BusSubscriptions messages_;

public:
    using GuestCallback = std::function<void(CustomerController&)>;

    static constexpr const char* TALK = "Talk";
    static constexpr const char* CALL = "Call";
    static constexpr const char* LEAVE = "Leave";
    static constexpr const char* BORED = "Bored";
    static constexpr const char* MAD = "Mad";
    static constexpr const char* LIKE = "Like";
    static constexpr const char* CHECKIN_TAG = "WaitPointIn";
    static constexpr const char* CHECKOUT_TAG = "WaitPointOut";
    static constexpr const char* READ = "Read";
    static constexpr const char* EAT = "Eat";
    static constexpr const char* DRINK = "Drink";
    static constexpr double kTimeoutAnimSeconds = 1.34;
    static constexpr double kEffectSeconds = 2;       // like, happy, thank and coin effects live this long
    static constexpr double kCoinEffectSpacing = 0.2;  // between two coin effects of one guest

    CustomerController();

    CustomerData customerData;
    float timeEslapse = 0;
    std::vector<GuestCallback> onCompletedAnimTimeOut;  // invoked once, then cleared
    std::vector<GuestCallback> onWaitTimeOut;           // invoked once, then cleared
    CustomerState state = CustomerState::Start;
    engine::Animator* characterAnimator = nullptr;
    std::vector<int> completedOrderIds;
    engine::GameObject* target = nullptr;
    engine::NavAgent* navAgent = nullptr;
    engine::Trigger* collider = nullptr;
    LinePlacement linePlacement;  // kept by the desk lines
    int preCheckInCompleted = 0;
    bool isHappy = true;
    bool isLike = true;
    bool conditionWait = false;
    RoundClockController* clockFront = nullptr;
    RoundClockController* clockBack = nullptr;
    engine::GameObject* happyStatus = nullptr;
    engine::GameObject* coinBoost = nullptr;
    std::array<float, 3> waitTimes{0, 0, 0};
    double nextCoinEffectTime = 0;
    RoundClockController* clock = nullptr;
    engine::RoutineHandle waitRoutine;
    engine::Weak<HotelProduct> activeProp;  // the wish shown above the guest; pooled and destroyed apart from it
    engine::Weak<FollowerController> follower;  // the companion; null once its object is gone
    bool isSitting = false;
    float facingRotation = 0;  // the visual's turn about the vertical axis: 0 faces -x, 180 faces +x
    MeshRendererState meshRenderer;
    std::vector<int> coinEffects;  // amounts of the coin effects shown, in order
    // Effect templates (registered prefab names); an empty or unknown name shows nothing.
    std::string likeEffectPrefab;
    std::string happyEffectPrefab;
    std::string coinEffectPrefab;
    std::string thankEffectPrefab;

    // Ring.
    bool CanAddCommand() override;
    void AddCommand(std::unique_ptr<Command> command) override;
    bool CanPopCommand() override;
    std::unique_ptr<Command> PopCommand() override;
    void PlayAnimation(const std::string& animName, bool isFlip) override;
    void OnMoveStarted() override;
    CustomerController* FindCustomerController() override { return this; }
    MeshRendererState* FindCustomerMeshRenderer() override { return &meshRenderer; }
    bool IsSitting() const override { return isSitting; }
    void Handle(const Message& message) override;

    void SetCustomerActive(bool active);
    void ChangeClockType(bool isFront);
    // Starts a wait with these windows; the help and outfit bonuses lengthen the green one.
    void DoWait(const std::vector<float>& times);
    // Ends the running wait as served; ignored when the guest is not waiting.
    void StopWaiting(int delayMs);
    void PayOnCheckout();
    static int GetTip(int index);
    void SpawnCoinEffect(int amount);
    void SpawnProductById(int id);
    void DisposeActiveProp();
    void StandUp(bool up);
    void ClearCommands();
    void AssignFollower(FollowerController& companion);
    void UpdateHappyStatus(bool status);
    // The like, happy and thank effects (nothing in chapter 1 levels 1 to 5).
    void LikeEffect();
    void HappyEffect();
    void ThankEffect();

    int CheckoutPayment() const;
    bool IsWaiting() const { return isWaiting_; }
    bool IsWaitDone() const;
    PatienceWindows Windows() const { return PatienceWindows{waitTimes}; }
    // One frame of a wait `elapsed` seconds into `windows` (the guest's own or a room's order): the
    // clock's fill by window, the like flag (lost after green), the bored animation once in red and
    // the happy mark when the flag changes. With holdInRed the wait never runs out: elapsed stays a
    // second short of the end.
    void ShowPatience(const PatienceWindows& windows, float& elapsed, bool holdInRed, RoundClockController* waitClock,
                      PatienceMarks& marks);
    FollowerController* Follower() const;
    bool IsFollower() const { return isFollower_; }
    void MarkAsFollower() { isFollower_ = true; }
    bool IsHappyBadgeShown() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    // The bonus seconds added to every green window: help entry plus outfit.
    static float GreenBonus();
    // Stage that counts a timeout as a guest lost (Start, PreCheckIn, PreCheckOut).
    static bool CountsAsGuestOut(CustomerState state);

private:
    engine::Routine WaitRoutine();
    engine::Routine FinishServed(int delayMs);
    engine::Routine CoinEffectAfter(double delay, int amount);
    void RaiseWaitTimeOut();
    void RaiseCompletedAnimTimeOut();
    void OnTriggerEnter(engine::Trigger* other);
    void UpdateFacing();
    void ResetToAppearance();
    void ShowCoinEffect(int amount);
    engine::GameObject* SpawnEffect(const std::string& prefab);
    void ShowBadge();
    void HideBadge();
    bool isWaiting_ = false;
    bool isFollower_ = false;
    PatienceMarks patienceMarks_;
    bool badgeShown_ = false;
    bool disposed_ = false;
    int waitGeneration_ = 0;
    engine::Connection triggerListener_;
};

}  // namespace game
