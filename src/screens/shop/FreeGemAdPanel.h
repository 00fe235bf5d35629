#pragma once
#include <string>
#include <vector>

#include "data/tables/Packs.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/ScreenState.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class AdRewardElement;

// The free-gem ad track: up to 20 rewards a day, one per rewarded ad watched, each the next entry
// of the row; a new day starts the row again.
//
// An entry's day stamp is stored when its ad pays, with the reward on the pending-grant ledger, so
// a panel still open at a quit is paid once and counts toward the day's limit.
class FreeGemAdPanel : public ScreenState {
public:
    static constexpr const char* kTable = "ad_rewards";
    static constexpr const char* kStampSuffix = "_time_stamp";
    static constexpr float kNotTaken = -1;
    static constexpr int kDailyLimit = 20;
    static constexpr int kEntries = 20;
    static constexpr int kBoxLook = 2;
    static constexpr const char* kPlacement = "free_gem";
    static constexpr const char* kAdsName = "freeGem";
    static constexpr int kAdMission = 15;
    static constexpr double kRefreshDelayMs = 34;
    static constexpr double kPayDelaySeconds = 0.1;
    static constexpr float kScrollSpan = 15, kScrollSnap = 0.02f;
    static constexpr int kMarkerFrom = 1, kMarkerTo = 18;
    static constexpr float kFillPerReward = 0.05229474f, kFillBase = 0.0037f;
    static constexpr float kMarkerLead = 0.005f, kMarkerScale = 4825.177f, kMarkerY = 2.2f;

    std::vector<engine::Weak<AdRewardElement>> elements;
    engine::Weak<engine::ui::Button> watchButton;
    engine::Weak<engine::ui::Text> countText, countDownText;
    engine::Weak<engine::ui::Image> progressFill;
    engine::Weak<engine::GameObject> progressMarker;
    float scrollPosition = 0;  // horizontal, 0..1

    static FreeGemAdPanel& Build(engine::GameObject& state);
    // The reward table from remote configuration or its built-in fallback (at least kEntries packs).
    static Packs ReadTable();
    // An entry's stored stamp, kNotTaken while not taken today.
    static float Stamp(const std::string& packId);
    static int TakenCount(const Packs& table);
    // The progress bar's fill for a count.
    static float FillFor(int count);

    void OnClickFreeGem();
    void OnClickClose() { Close(); }
    int Count() const { return count_; }
    bool WatchEnabled() const;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    engine::Routine initPanel();
    engine::Routine scroll(float target);
    engine::Routine countDown();
    struct Paid {
        Pack pack;
        long long ticket = 0;
    };
    Paid recordPaid();
    engine::Routine payLater(Paid paid);
    void setWatchEnabled(bool enabled);
    void redrawEntries();

    int count_ = 0;
    bool watching_ = false;  // an ad asked for and its reward not yet taken
    bool paying_ = false;
    engine::RoutineHandle scroll_, countDown_;
};

}  // namespace game
