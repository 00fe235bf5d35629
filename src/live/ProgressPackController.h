#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/Component.h"
#include "engine/Task.h"
#include "live/PackController.h"

namespace engine::ui {
class Text;
}

namespace game {

// One progress gift: the button of a saved ProgressSale, made by the lobby, counting the gift's
// lifetime down from its creation; bought or run out, the sale leaves the save.
class ProgressPackController : public engine::Component {
public:
    static constexpr double kCooldown = 900;
    static constexpr float kNeverOpened = -1000;
    static constexpr const char* kTimestampInfix = "_timestamp_";
    static constexpr double kStartDelayMs = 100;
    static constexpr int kQuietFrom = 11, kQuietTo = 12;  // hotel-1 progress without automatic openings

    std::vector<std::string> packIds;
    std::vector<PackPopupTemplate> packsPrefab;  // tiers 0..3
    std::vector<std::string> titlesKey, titles;  // hotels 1..6
    engine::Weak<engine::ui::Text> countDown, packName;
    ProgressSale salePack;
    float timeStamp = 0, packLifeTime = 0;
    // Run when the gift is bought: the lobby forgets its button.
    std::function<void(ProgressPackController&)> onRemoved;

    static std::vector<std::string> DefaultPackIds();
    static std::vector<PackPopupTemplate> DefaultTemplates();
    static std::vector<std::string> DefaultTitleKeys();
    static std::vector<std::string> DefaultTitles();

    void Init(const ProgressSale& sale);
    void OnClick();
    std::string GetPackageTitle(int index) const;
    bool HasCoolDownRefresh() const;
    void SilentSpawnPack();
    bool IsBought() const { return bought_; }

private:
    engine::Task<void> startCountDown();
    void removeSale(bool save);
    std::string cooldownKey() const;
    bool validTier() const;

    bool bought_ = false;
    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
