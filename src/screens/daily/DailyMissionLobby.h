#pragma once
#include "data/bus/MessageManager.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The lobby's missions button: a notice dot while a mission can be claimed, the time left in the
// day, and after a level a short display of each mission that advanced.
class DailyMissionLobby : public engine::Component, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr double kStartDelaySeconds = 0.5;
    static constexpr double kDisplayLeadSeconds = 1, kBarSeconds = 1, kEachSeconds = 2;

    engine::Weak<engine::ui::Text> missionNameText, countDownText, unlockText;
    engine::Weak<engine::GameObject> progressDisplay, noticeDot, tick, missionTextObject, timeMask;
    engine::Weak<engine::ui::Image> progressBar;

    static DailyMissionLobby& Build(engine::GameObject& button);
    static bool IsUnlock();

    bool DisplayRunning() const { return display_.running(); }
    bool DotShown() const;

    void Handle(const Message& message) override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine startLater();
    engine::Routine enableLater();
    engine::Routine countDown();
    engine::Routine progressDisplayRoutine();
    void restartDisplay();
    void hideDotAndDisplay();
    void setDot(bool shown);

    engine::RoutineHandle display_;
    bool subscribed_ = false;
};

}  // namespace game
