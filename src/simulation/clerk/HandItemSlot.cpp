/*
 * Keeps a displayed copy of a clerk's held food in step with that clerk's take and remove signals.
 * The signals carry no details, so each handler reads the hand at itemIndex and compares it with
 * the copy already on show. A tap only asks the clerk to throw; the copy itself goes away in the
 * handler for the remove signal.
 */
#include "simulation/clerk/HandItemSlot.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"

namespace game {

void HandItemSlot::awake() {
    if (!spriteRenderer) spriteRenderer = getComponent<engine::ui::Image>();
    Listen();
}

void HandItemSlot::onDestroy() { StopListening(); }

void HandItemSlot::SetAssistant(AssistantCharacter* clerk) {
    // A clerk that was put into the field directly but is not listened to yet still gets past this
    // check and is connected below.
    if (assistant.get() == clerk && listening_) return;
    StopListening();
    if (Food* copy = activeFood.get()) copy->DisposeFood();
    activeFood.reset();
    ShowFrame(false);
    assistant.reset(clerk);
    Listen();
}

void HandItemSlot::Listen() {
    auto* clerk = assistant.get();
    if (!clerk || listening_) return;
    // The callbacks hold a weak handle, so a signal that reaches them after this slot is gone does
    // nothing.
    engine::Weak<HandItemSlot> self(this);
    takeListener_ = clerk->OnTakeFood.connect([self] { if (auto* s = self.get()) s->OnTakeItem(); });
    removeListener_ = clerk->OnRemoveFood.connect([self] { if (auto* s = self.get()) s->OnRemoveItem(); });
    listening_ = true;
}

void HandItemSlot::StopListening() {
    takeListener_.disconnect();
    removeListener_.disconnect();
    listening_ = false;
}

Food* HandItemSlot::HeldItem() const {
    auto* clerk = assistant.get();
    if (!clerk || itemIndex < 0 || itemIndex > 1) return nullptr;
    return clerk->handItems[static_cast<size_t>(itemIndex)];
}

void HandItemSlot::ShowFrame(bool shown) {
    if (spriteRenderer) spriteRenderer->setVisible(shown);
}

void HandItemSlot::OnTakeItem() {
    Food* held = HeldItem();
    // A slot that already shows a copy keeps it, so a repeated signal spawns no second one.
    if (!held || activeFood) return;
    auto* factory = FoodFactory::TryInstance();
    Food* copy = factory ? factory->SpawnFoodById(held->FoodId(), &gameObject()) : nullptr;
    if (!copy) return;
    ShowFrame(true);
    copy->transform().localPosition = {0, kLift, kFront};
    activeFood.reset(copy);
}

void HandItemSlot::OnRemoveItem() {
    if (HeldItem()) return;
    Food* copy = activeFood.get();
    if (!copy) return;
    ShowFrame(false);
    activeFood.reset();
    copy->DisposeFood();
}

void HandItemSlot::OnClickThrowItem() {
    if (auto* clerk = assistant.get(); clerk && HeldItem()) clerk->ThrowItem(itemIndex);
}

}  // namespace game
