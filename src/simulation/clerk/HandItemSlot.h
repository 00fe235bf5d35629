#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"

namespace engine::ui {
class Image;
}

namespace game {

class AssistantCharacter;
class Food;

// The on-screen button of one of the clerk's hands: shows a copy of the held item and throws it away when tapped.
class HandItemSlot : public engine::Component {
public:
    static constexpr float kLift = 0.05f;
    static constexpr float kFront = -0.1f;

    int itemIndex = 0;
    engine::Weak<AssistantCharacter> assistant;
    engine::Weak<Food> activeFood;
    // The slot's frame; the image on this object when unset.
    engine::ui::Image* spriteRenderer = nullptr;

    void awake() override;
    void onDestroy() override;
    // Mirrors this clerk's hand from now on; a copy shown for the clerk before goes away.
    void SetAssistant(AssistantCharacter* clerk);
    void OnTakeItem();
    void OnRemoveItem();
    void OnClickThrowItem();

private:
    Food* HeldItem() const;
    void ShowFrame(bool shown);
    void Listen();
    void StopListening();
    bool listening_ = false;
    engine::Connection takeListener_;
    engine::Connection removeListener_;
};

}  // namespace game
