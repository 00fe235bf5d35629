#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "live/PackController.h"

namespace game {

// The offer after repeated losses while the player is short of speed boosters: one template per
// player class, opened by the lobby's sale step at most once per 20 minutes. It has no icon.
class FlashPackController : public engine::Component {
public:
    static constexpr double kCooldown = 1200;
    static constexpr int kMinLosses = 3;
    static constexpr int kMaxMoveSpeed = 1, kMaxWorkSpeedBelow = 2;
    static constexpr int kMoveSpeed = 1000000, kWorkSpeed = 2000000;

    std::vector<std::string> packIds;            // classes 0..6
    std::vector<PackPopupTemplate> packPrefabs;  // classes 0..6
    int playerLevel = 0;
    float timeStamp = 0;

    static std::vector<std::string> DefaultPackIds();
    static std::vector<PackPopupTemplate> DefaultTemplates();
    static bool IsUnlocked();
    void OnClickPack(std::function<void()> onClose);
    void SilentSpawn(std::function<void()> onClose);

    void onEnable() override;
};

}  // namespace game
