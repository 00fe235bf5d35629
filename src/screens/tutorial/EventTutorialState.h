#pragma once
#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "screens/tutorial/TutorialStep.h"

namespace game {

// Waits for a bus message, then shows its children and freezes the game until it is tapped.
// After the tap it takes no further message, so a message during its last wait cannot freeze a
// game that no step would thaw.
class EventTutorialState : public TutorialStep, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr double kAppearMs = 500;

    ZubMessageType messageType = ZubMessageType::OnCustomerBecameFirst;
    bool hasClickChangeState = false;

    void OnClickChangeState();
    bool Leaving() const override { return tapped_; }
    void Handle(const Message& message) override;
    void onEnable() override;
    void onDisable() override;

protected:
    void OnTargetTap() override { OnClickChangeState(); }

private:
    engine::Task<void> appear(int arrival);
    engine::Task<void> leave();
    void unsubscribe();

    bool subscribed_ = false;
    bool tapped_ = false;
    int arrivals_ = 0;
};

}  // namespace game
