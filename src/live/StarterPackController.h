#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "live/PackController.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The three-stage offer for players who never paid: each stage's window starts when the one before
// ran out, the last stays for good while the offer is unlocked. The icon is this object.
class StarterPackController : public engine::Component, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr const char* kSpawnSuffix = "_spawn";
    static constexpr int kMaxSpawnIndex = 10;  // automatic openings per stage: 0..10
    static constexpr double kCooldown = 3600;
    static constexpr int kStages = 3;
    static const std::vector<std::string>& packIds();

    std::vector<engine::Weak<engine::GameObject>> tittles;
    std::vector<PackPopupTemplate> packsPrefab;
    engine::Weak<engine::ui::Text> countDown;
    std::string currentPackId;
    int packIndex = -1;
    float timeStamp = 0, packLifeTime = 0;

    // The popup templates of the three stages; the last one has no countdown.
    static std::vector<PackPopupTemplate> DefaultTemplates();
    static bool IsUnlocked();
    void CheckCondition();
    void OnClick();
    void SilentSpawnPack(std::function<void()> onClose);
    bool HasReachLimitSpawnCount() const;
    bool HasCoolDownRefresh() const;
    bool OnLastStage() const { return packIndex == kStages - 1; }

    void Handle(const Message& message) override;
    void onEnable() override;
    void onDestroy() override;

private:
    void open(const std::function<void()>& onClose);
    bool validIndex() const { return packIndex >= 0 && packIndex < static_cast<int>(packsPrefab.size()); }
    bool listening_ = false;
};

}  // namespace game
