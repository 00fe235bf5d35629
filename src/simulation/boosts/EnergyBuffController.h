#pragma once
#include <string>

#include "data/bus/MessageManager.h"
#include "engine/util/Math.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
}

namespace game {

struct LevelData;

// The energy buff in play: a bar that fills one step per service and, when full, makes every
// work instant and the clerk twice as fast for 10 s of game time. EnergyBuff is 1 normally and
// 0 while a buff runs; without a registered instance no buff runs.
//
// The bar is dormant (no steps) until the play screen binds it (SetPlayState), which it does
// once enough levels are passed; the play screen then resets it at every level start.
class EnergyBuffController : public engine::Singleton<EnergyBuffController>, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr double kBuffSeconds = 10;
    static constexpr double kPropFlightSeconds = 0.5;
    static constexpr double kResetDelayMs = 100;
    static constexpr const char* kPropName = "EnergyBuffProp";

    static float EnergyBuff();
    static bool IsEnergyBuffActive();
    // Steps needed for a level: S × 3 / 10 in single precision, halves to even, with S the sum
    // over its guests of their orders, pre- and post-stations and 2.
    static int StepsFor(const LevelData& level);

    // Switches the buff on or off (the buff's own run drives it).
    void SetEnergyBuffActive(bool active) { buffActive_ = active; }

    // Scene data.
    float originMaskWidth = 100;
    float originMaskHeight = 10;
    std::string energyBuffClip = "energy_buff";

    int maxEnergyBuff = 0;
    int currentEnergyBuff = 0;
    float FillWidth() const { return fillWidth_; }
    bool HighlightShown() const { return highlight_; }
    bool BarShown() const { return barShown_; }
    bool IsBound() const { return bound_; }

    // The play screen's object: the bar shows exactly while it is active.
    void SetPlayState(engine::GameObject* playState);
    void ResetEnergyBuff();
    void OnCompleteOrder(const engine::Vec3& position);
    // A step's prop reaching the bar.
    void OnPropArrived();

    void Handle(const Message& message) override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    engine::Routine buffRoutine();
    engine::Task<void> clearFillLater();
    void startBuff();

    bool buffActive_ = false;
    bool bound_ = false;
    bool highlight_ = false;
    bool barShown_ = false;
    float fillWidth_ = 0;
    engine::Weak<engine::GameObject> playState_;
    engine::RoutineHandle buff_;
    engine::Task<void> resetTask_;
};

}  // namespace game
