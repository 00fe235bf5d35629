/*
 * Answers the daily panels and screens for the bot, taking what is free and closing the rest.
 * AnswerPanel and AnswerScreens return true for a screen they recognise even when no press went
 * through, while AnswerLobby returns true only after a press. AnswerLobby opens the shop or the
 * missions, and AnswerScreens then claims there and closes them. Nothing is remembered between
 * calls; what is left to take is read from the game's data each time.
 */
#include "app/bot/DailyPolicy.h"
#include "app/bot/BotTaps.h"

#include <string_view>

#include "ads/AdsController.h"
#include "data/missions/MissionController.h"
#include "data/tables/SpinDataController.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "screens/daily/DailyMissionElement.h"
#include "screens/daily/DailyMissionState.h"
#include "screens/daily/DailyRewardController.h"
#include "screens/shop/LuckyWheel.h"
#include "screens/ScreenMachines.h"
#include "screens/shop/ShopPanelState.h"

namespace app {

namespace screens = game::screens;

namespace {

bool freeSpinLeft() {
    auto* spin = game::SpinDataController::TryInstance();
    return spin && spin->spinPacks && spin->countSpinInDay() == 0;
}

// A mission of today's set is done and not claimed yet.
bool missionToClaim() {
    auto* missions = game::MissionController::TryInstance();
    auto* list = missions ? missions->MissionProgresses() : nullptr;
    if (!list || !game::DailyMissionState::IsUnlock()) return false;
    // isDone marks a mission already claimed, so progress 5 of target 5 counts only while it is
    // false.
    for (const auto& p : *list)
        if (!p.isDone && p.progress >= missions->GetMission(p.id).target) return true;
    return false;
}

}  // namespace

bool DailyPolicy::AnswerPanel(engine::GameObject& top, const Click& click) const {
    if (top.getComponent<game::DailyRewardController>()) {
        auto* ads = game::AdsController::TryInstance();
        const bool doubled = take() && watchAds && ads && ads->IsRewardVideoAdsReady() && !ads->IsShowingAd();
        // The plain claim is the fallback both when no doubling is wanted or possible and when the
        // doubling button refuses the press.
        if (!(doubled && click(top, "ClaimX2Button"))) click(top, "ClaimButton");
        return true;
    }
    if (auto* wheel = top.getComponent<game::LuckyWheel>()) {
        // Nothing is pressed during a turn, so the wheel is not closed under a running spin.
        if (wheel->Turning()) return true;
        if (!(take() && freeSpinLeft() && click(top, "FreeSpinButton"))) click(top, "CloseButton");
        return true;
    }
    return false;
}

bool DailyPolicy::AnswerScreens(const ScreensInFront& front, const Click& click) const {
    const auto& machines = front.machines;
    // A state that no screen is built for has no buttons, so it is left unanswered.
    if (front.sub2Name == screens::ShopPanel && game::ScreenMachines::HasScreen(machines.Sub2(), front.sub2Name)) {
        auto& shop = *front.sub2;
        if (!(take() && freeSpinLeft() && click(shop, "FreeSpinButton"))) click(shop, "CloseButton");
        return true;
    }
    const auto subShows = [&front](std::string_view state) {
        return front.subName == state && game::ScreenMachines::HasScreen(front.machines.Sub(), state);
    };
    if (subShows(screens::DailyMissionState)) {
        auto& state = *front.sub;
        auto* panel = state.getComponent<game::DailyMissionState>();
        if (take() && panel)
            for (auto& e : panel->elements)
                if (auto* row = e.get(); row && row->claimButton.get() && row->claimButton.get()->activeInHierarchy()) {
                    // One claim per call; CloseButton is reached only when no row shows an active
                    // claim button.
                    click(row->gameObject(), "ClaimButton");
                    return true;
                }
        click(state, "CloseButton");
        return true;
    }
    for (const char* state : {screens::FreeGemState, screens::MarketState})
        if (subShows(state)) {
            click(*front.sub, "CloseButton");
            return true;
        }
    return false;
}

bool DailyPolicy::AnswerLobby(engine::GameObject& lobby, const Click& click) const {
    if (!take()) return false;
    // If the shop button cannot be pressed, the missions still get their chance.
    if (freeSpinLeft() && game::ShopPanelState::ShowsSpinTiles() && click(lobby, "ShopButton")) return true;
    return missionToClaim() && click(lobby, "DailyMissionButton");
}

}  // namespace app
