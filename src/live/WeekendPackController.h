#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "live/PackController.h"

namespace engine::ui {
class Text;
}

namespace game {

// The Saturday and Sunday offer for payers of class 3 and up; its window runs from Saturday 00:00
// for 48 hours. The icon is this object.
class WeekendPackController : public engine::Component {
public:
    static constexpr double kCooldown = 3000;
    static constexpr int kFirstClass = 3;

    std::vector<std::string> packIds;
    std::vector<PackPopupTemplate> packPrefabs;  // classes 3..6
    engine::Weak<engine::ui::Text> countDownText;
    int playerLevel = 0;
    float timeStamp = 0;
    float packLifeTime = 172800;

    static std::vector<std::string> DefaultPackIds();
    static std::vector<PackPopupTemplate> DefaultTemplates();
    bool IsUnlocked() const;
    // The stamp of the latest Saturday 00:00.
    static double GetLatestSaturday();
    void OnClickPackIcon() { OnClickPack(nullptr); }
    void OnClickPack(std::function<void()> onClose);
    void SilentSpawnPack(std::function<void()> onClose);

    void onEnable() override;
};

}  // namespace game
