#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/Component.h"
#include "live/PackController.h"

namespace engine::ui {
class Text;
}

namespace game {

// The weekday offer for payers of class 3 and up, one template per class, until one of its packs is
// bought that day. The icon is this object; its countdown runs to midnight.
class DailyPackController : public engine::Component, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr double kCooldown = 3000;
    static constexpr int kFirstClass = 3;

    std::vector<std::string> packIds;
    std::vector<PackPopupTemplate> packPrefabs;  // classes 3..6
    engine::Weak<engine::ui::Text> countDownText;
    int playerLevel = 0;
    float timeStamp = 0;
    bool hasBought = false;

    static std::vector<std::string> DefaultPackIds();
    static std::vector<PackPopupTemplate> DefaultTemplates();
    bool IsUnlocked() const;
    void CheckForBought();
    void OnClickPackIcon() { OnClickPack(nullptr); }
    void OnClickPack(std::function<void()> onClose);
    void SilentSpawn(std::function<void()> onClose);

    void Handle(const Message& message) override;
    void onEnable() override;
    void onDestroy() override;

private:
    bool listening_ = false;
};

}  // namespace game
