#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/Signal.h"
#include "engine/util/Math.h"
#include "screens/ScreenState.h"

namespace engine {
namespace ui {
class Button;
class Text;
}
}  // namespace engine

namespace game {

class AssistantCharacter;
class BoostInGameScript;
class CustomerFactory;
class GameController;
class HandItemSlot;
struct LevelData;

// The in-level screen: starts the level's game loop once, shows the clock, the guests left and
// the objective bar once a game second, and carries the pause and in-play booster buttons.
class PlayState : public ScreenState, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr int kEnergyBuffLevels = 24;  // passed levels above which the bar exists
    static constexpr const char* kCandyProp = "CandyProp";
    static constexpr const char* kHatProp = "HatProp";
    static constexpr const char* kHandSlotFrame = "hand_frame";
    static constexpr int kHandCount = 2;

    static PlayState& Build(engine::GameObject& state);
    // "m:s" of a remaining time, without leading zeros, 0 when negative.
    static std::string ClockText(float remain);

    bool isPlaying = false;
    bool isPause = false;
    double timeStamp = 0;
    float originMaskWidth = 100, originMaskHeight = 10;
    float maskWidth = 100;
    float clockFill = 0, clockHandAngle = 0;
    bool progressFull = false;
    bool multiTouch = false;
    std::shared_ptr<LevelData> currentLevel;
    engine::Weak<engine::ui::Text> timeCountDown, customerCountDown, objectiveProgress, objective;
    engine::Weak<engine::GameObject> pauseBtn, handSlots;
    // "HandSlot0" and "HandSlot1" under handSlots: a HandItemSlot and a button that throws that hand's item.
    std::array<engine::Weak<engine::GameObject>, kHandCount> handSlotObjects;
    engine::Weak<BoostInGameScript> hatIcon, candyIcon;
    std::string objtiveCompletedClip = "objective_completed", useItemClip = "use_item";

    void OnClickPause();
    // Booster effects; they need more than requireAmount in stock (-1: none needed) and use none.
    void OnClickCandyBtn(int requireAmount);
    void OnClickMagicBtn(int requireAmount);
    void Refresh();
    // Points the hand slots at the scene's clerk.
    void LinkHandSlots();
    void OnClickHandSlot(int index);

    void Handle(const Message& message) override;
    void start() override;
    void update() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void bindEnergyBuff();
    void spawnProp(const char* name, const engine::Vec3& at);
    static void buildHandSlots(engine::GameObject& hands, PlayState& self);
    // Each hand's button takes presses only while that hand holds an item.
    void refreshHandButtons();
    // Marks the hand buttons for the next update: the linked clerk took or dropped an item, or
    // the slots were linked again.
    void invalidateHandButtons() { handsChanged_ = true; }
    // Whether the buttons may no longer match the hands: invalidated, or the watched clerk went.
    bool handButtonsStale() const;
    void watchClerk(AssistantCharacter* clerk);
    bool handsLinked() const;
    // A hand slot's button and HandItemSlot (into `slot`), found again once its object changes or
    // either goes.
    struct HandParts {
        engine::Weak<engine::GameObject> object;
        engine::Weak<engine::ui::Button> button;
        engine::Weak<HandItemSlot> slot;
    };
    engine::ui::Button* handButton(size_t index, HandItemSlot*& slot);
    std::array<HandParts, kHandCount> handParts_;
    bool handsChanged_ = true;
    engine::Weak<AssistantCharacter> watchedClerk_;
    bool clerkWatched_ = false;  // watchedClerk_ was set to a clerk (it may have gone since)
    engine::Connection takeWatch_, removeWatch_;
    bool started_ = false;
    bool maskRecorded_ = false;
};

}  // namespace game
