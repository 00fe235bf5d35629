#pragma once
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/RandomSource.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class ZubIAPButton;

// What a popup template of one pack offer carries: its product, which labels it has and its title.
struct PackPopupTemplate {
    std::string packId;
    bool countDown = true;      // a countdown label
    bool stock = false;         // a stock counter (and so the countdown to midnight)
    std::string title;          // the title when the opener gives none
};

// The popup of one real-money pack offer: its title, a countdown over the pack's lifetime (or to
// midnight with the day's shrinking stock), and the buy button of its product. The buy action
// grants the pack; the popup grants nothing. Closing restores the currency bar, runs onClose once
// and removes the popup.
class PackController : public engine::Component {
public:
    static constexpr const char* kFirstSpawnSuffix = "_first_spawn";
    static constexpr const char* kStockKey = "daily_sale_count";
    static constexpr const char* kStockMinuteKey = "time_stamp_daily";
    // The local day of the last stock update, so a day the game was closed over still restocks.
    static constexpr const char* kStockDayKey = "time_stamp_daily_day";
    static constexpr float kFullStock = 500;
    static constexpr float kDropMin = 0.25f, kDropMax = 0.345f;  // stock sold per minute of the day
    static constexpr double kStockPeriod = 60;
    static constexpr double kCloseDelay = 0.25;
    static constexpr float kUnset = -1;
    static constexpr const char* kBarState = "GemState";

    std::function<void()> onClose;
    std::function<void(const std::string&)> onBought;
    std::string packId;
    engine::Weak<engine::ui::Text> countDownText, countLeftText, textTitleName;
    engine::Weak<ZubIAPButton> buyButton;
    float packLifeTime = 0;
    float timeStamp = 0;
    bool hasClose = false;
    std::string packIdSuffix;

    // A copy of the template on the popup layer (not started yet: the opener chains its callbacks first).
    static PackController& Open(const PackPopupTemplate& popup);
    // The stock after an update at minute `minute` of local day `day`, from the stored stock and
    // update, and the random drop rate f (from kDropMin to kDropMax; fNew for a restart below zero).
    static float NextStock(float stored, int lastMinute, int lastDay, int minute, int day, float f, float fNew);

    void Init(const std::string& title, const std::string& suffix);
    void OnClickClose();
    void ClosePanel();
    bool IsClosed() const { return hasClose; }

    void start() override;

private:
    std::string firstSpawnKey() const { return packId + packIdSuffix + kFirstSpawnSuffix; }
    engine::Routine lifetimeCountDown();
    engine::Routine midnightCountDown();
    engine::Routine stockCounter();
    float drawRate();

    std::mt19937 random_ = engine::RandomSource::Seeded("packs");
    engine::Connection boughtListener_;
    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
