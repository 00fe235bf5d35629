#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/Listeners.h"
#include "engine/util/Math.h"
#include "simulation/guests/CharacterBase.h"

namespace engine {
class Animator;
class GameObject;
class NavAgent;
}  // namespace engine

namespace game {

class Food;

enum class BubbleType : int { FULLHAND = 0, WORKING = 1, MISSING = 2, NOROOM = 3 };

// The player's clerk: walks, works, carries up to two items and shows bubbles, steered by its ring.
class AssistantCharacter : public CharacterBase, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr const char* WIN = "Win";
    static constexpr const char* LOSE = "Lose";
    static constexpr const char* WORK = "Work";
    static constexpr const char* FAIL = "Fail";
    static constexpr const char* CHECKOUT = "Checkout";
    static constexpr const char* GREET = "Greet";
    static constexpr const char* TAG = "Clerk";
    static constexpr float kHomeSpeed = 14;

    std::string workClip = "work";
    std::string errorHandClip = "error_hand";
    std::string cleanClip = "clean";
    std::array<Food*, 2> handItems{};
    engine::Listeners<> OnTakeFood;
    engine::Listeners<> OnRemoveFood;
    // Raised with the hand index when the player throws an item away (the level counts throws).
    engine::Listeners<int> OnThrowFood;
    std::array<engine::GameObject*, 2> hands{};
    engine::Animator* characterAnimator = nullptr;
    std::vector<std::string> bubbleObject;  // bubble templates: 0 full hand, 1 working, 2 and 3 no room
    engine::GameObject* bubble = nullptr;
    engine::GameObject* FxBoostSpeed = nullptr;
    engine::GameObject* fxEnergySpeed = nullptr;
    engine::GameObject* fxWarp = nullptr;
    std::string greetAnimation = GREET;  // its clip length is the greeting lock
    bool isFemale = false;
    std::vector<std::string> skins;  // skin names by outfit id
    float originNavSpeed = 4;
    engine::GameObject* spineTransform = nullptr;
    engine::NavAgent* navAgent = nullptr;
    float moveSpeedBase = 4;
    float greetTimeStamp = -1000;
    bool shouldWarp = true;
    engine::Vec3 originPosition;
    // Facing: 180 while walking to +x, 0 to −x.
    float facing = 0;
    // Skin last applied to the body.
    std::string currentSkin;

    engine::NavAgent* NavAgent() const { return navAgent; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;

    // Ring of commandLength × commandRatio slots.
    bool CanAddCommand() override;
    void AddCommand(std::unique_ptr<Command> command) override;
    bool CanPopCommand() override;
    std::unique_ptr<Command> PopCommand() override;
    void PlayAnimation(const std::string& animName, bool isFlip) override;
    void Handle(const Message& message) override;

    // Hands.
    bool CanHoldItem() const;
    void TakeItem(Food& food);
    bool HaveItem(int foodId) const;
    void RemoveItem(int foodId);
    void RemoveAllItem();
    void ThrowItem(int index);
    void ShowItems();
    void HideItems();
    void ResetHandsAnimation();
    bool LeftHandFlag() const { return leftHand_; }
    bool RightHandFlag() const { return rightHand_; }
    int HeldCount() const;

    // Bubble over the head for 800 ms of wall-clock time; returns at once.
    void ThrowBubble(BubbleType type, int itemId);
    // The bubble being shown: its kind and item (MISSING) while it lasts.
    std::vector<std::pair<BubbleType, int>> bubbleHistory;

    void ResetState();
    void InitStat();
    void ChangeSkin();
    static int BoostMultiplier();
    // moveSpeedBase × (max(2 − EnergyBuff, BoostMultiplier) + movementBonus/100), clamped to [0, 2 × moveSpeedBase].
    float ComputeSpeed() const;
    void UpdateSpeed();
    engine::Routine GoToOriginPos();

private:
    void RenumberTags(bool onPop);
    void EmptyHand(int index);
    void ClearRingOnEnd();
    bool subscribed_ = false;
    bool leftHand_ = false;
    bool rightHand_ = false;
    int bubblesShown_ = 0;
    double greetLength() const;
};

}  // namespace game
