#include "boot/AccountWiring.h"

#include "data/DataController.h"
#include "data/GameData.h"
#include "data/LevelDataController.h"
#include "data/Pack.h"
#include "data/SceneController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "screens/LobbyState.h"
#include "screens/RewardPanel.h"
#include "services/AccountTransactionController.h"
#include "services/FirebaseServiceController.h"

namespace game {

namespace {

DataController* loaded() {
    auto* d = DataController::Loaded();
    return d && d->IsLoaded() ? d : nullptr;
}

}  // namespace

void AccountWiring::AddCloudHooks(GameStateHooks& hooks) {
    hooks.localTotalLevel = []() -> std::optional<int> {
        auto* d = loaded();
        if (!d) return std::nullopt;
        return d->gameData().GetTotalLevel();
    };
    hooks.totalLevelOf = [](const std::string& json) -> std::optional<int> {
        auto* d = loaded();
        if (!d) return std::nullopt;
        return d->TotalLevelOf(json);
    };
    hooks.adoptCloudRecord = [](const std::string& json) {
        auto* d = loaded();
        return d && d->ReplaceGameData(json);
    };
}

void AccountWiring::WireOverlay() {
    auto* overlay = AccountTransactionController::TryInstance();
    if (!overlay) return;
    AccountHooks hooks;
    hooks.payLoginReward = PayLoginReward;
    hooks.loadLatestScene = LoadLatestScene;
    hooks.gameLoaded = [] { return loaded() != nullptr; };
    overlay->SetHooks(std::move(hooks));
}

bool AccountWiring::PayLoginReward(bool atQuit) {
    if (!loaded()) return false;
    Pack pack;
    pack.id = AccountTransactionController::kLoginRewardId;
    pack.gem = AccountTransactionController::kLoginRewardGems;
    // In the pending-grant ledger before anything shows: a quit or a scene change still pays it once.
    const long long ticket = RewardPanel::RecordGrant(pack);
    if (ticket == 0) {
        engine::logError("AccountTransactionController: the sign-in reward could not be recorded");
        return false;
    }
    if (atQuit) RewardPanel::PayPendingGrants();
    else RewardPanel::Spawn(pack, true, {}, true, false, kRewardAdsName, kRewardLook, ticket);
    return true;
}

void AccountWiring::LoadLatestScene() {
    auto* levels = LevelDataController::TryInstance();
    auto* scenes = SceneController::TryInstance();
    if (!levels || !scenes) return;
    levels->latestPassLevel.reset();
    if (auto latest = levels->GetLatestLevel()) levels->currentLevel = latest;
    if (auto* lobby = engine::Engine::current().findObjectOfType<LobbyState>(true))
        lobby->SetUIActive(!AccountTransactionController::IsLoggedIn());
    if (!levels->currentLevel) return;
    scenes->LoadScene("Hotel_" + std::to_string(levels->currentLevel->chapter), true);
}

}  // namespace game
