#pragma once
#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "screens/tutorial/TutorialStep.h"

namespace game {

// Moves on `delay` seconds after a bus message; the game runs on.
class DelayTutorialState : public TutorialStep, public IMessageHandle {
    BusSubscriptions messages_;

public:
    ZubMessageType messageType = ZubMessageType::OnCustomerBecameFirst;

    void Handle(const Message& message) override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Task<void> later();
    void unsubscribe();
    bool subscribed_ = false;
};

}  // namespace game
