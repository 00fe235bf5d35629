#pragma once
#include <vector>

#include "data/bus/MessageManager.h"
#include "engine/Component.h"
#include "engine/Task.h"

namespace game {

class DailyPackController;
class FlashPackController;
class LobbyState;
class ProgressPackController;
class StarterPackController;
class WeekendPackController;

// The lobby's offers: the starter, daily and weekend icons and the progress-gift buttons of the
// right column, the flash offer, and the sale step of the post-level popups.
class LobbyOffers : public engine::Component, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr int kProgressSaleLevel = 11;
    static constexpr double kSaleCheckMs = 300, kButtonsMs = 100;

    engine::Weak<StarterPackController> starter;
    engine::Weak<DailyPackController> daily;
    engine::Weak<WeekendPackController> weekend;
    engine::Weak<FlashPackController> flash;
    std::vector<engine::Weak<ProgressPackController>> progressPackControllers;

    // Builds the offers on the lobby and plugs them into its hooks.
    static LobbyOffers& Build(LobbyState& lobby);

    // The sale step: the flash offer, else the weekend offer, else every progress gift whose
    // cooldown has passed.
    void SpawnSale();
    // Every progress gift whose cooldown has passed opens.
    void SpawnProgressGifts();
    // Each lobby entry: the icons look at their offers again, and the progress gifts are rebuilt.
    void OnLobbyShown();

    void Handle(const Message& message) override;
    void onEnable() override;
    void onDestroy() override;

private:
    engine::Task<void> checkForProgressSaleActive();
    void savePendingSale();
    void ensureProgressButtons();
    void rebuildProgressButtons();
    ProgressPackController& addProgressButton();

    engine::Weak<LobbyState> lobby_;
    int pendingSaleHotel_ = 0;  // the hotel whose level 11 was just won
    bool listening_ = false;
    bool buttonsFresh_ = false;  // the progress gifts' buttons were made for this lobby entry
    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
