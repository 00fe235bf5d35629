/*
 * Connects the sign-in services to the save record, the reward panel and the scene controller. Two
 * small adapters do the work: one answers the cloud copy's questions from DataController, the
 * other passes the overlay's follow-up calls back to the static methods here. Services are looked
 * up at each call, so the adapters can be made before the save has loaded.
 */
#include "boot/AccountWiring.h"

#include <memory>

#include "data/DataController.h"
#include "data/GameData.h"
#include "data/tables/LevelDataController.h"
#include "data/tables/Pack.h"
#include "data/scenes/SceneController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "screens/lobby/LobbyState.h"
#include "screens/panels/RewardPanel.h"
#include "services/accounts/AccountTransactionController.h"
#include "services/accounts/CloudRecord.h"
#include "services/accounts/SignInFollowUp.h"

namespace game {

namespace {

DataController* loaded() {
    auto* d = DataController::Loaded();
    return d && d->IsLoaded() ? d : nullptr;
}

// The save record as the cloud copy sees it.
class SaveCloudRecord : public CloudRecord {
public:
    std::string RecordJson() const override {
        auto* d = DataController::Loaded();
        return d ? d->gameData().toJson() : std::string("{}");
    }
    std::optional<int> LocalTotalLevel() const override {
        // No value means the level is not known yet, which a caller can tell apart from a real
        // level of 0.
        auto* d = loaded();
        if (!d) return std::nullopt;
        return d->gameData().GetTotalLevel();
    }
    std::optional<int> TotalLevelOf(const std::string& json) const override {
        auto* d = loaded();
        if (!d) return std::nullopt;
        return d->TotalLevelOf(json);
    }
    bool Adopt(const std::string& json) override {
        auto* d = loaded();
        // The replacement is not tried until the save has loaded; false then tells the caller that
        // nothing was adopted.
        return d && d->ReplaceGameData(json);
    }
};

class OverlayFollowUp : public SignInFollowUp {
public:
    bool PayLoginReward(bool atQuit) override { return AccountWiring::PayLoginReward(atQuit); }
    void LoadLatestScene() override { AccountWiring::LoadLatestScene(); }
    bool GameLoaded() const override { return loaded() != nullptr; }
};

}  // namespace

std::shared_ptr<CloudRecord> AccountWiring::MakeCloudRecord() { return std::make_shared<SaveCloudRecord>(); }

void AccountWiring::WireOverlay() {
    auto* overlay = AccountTransactionController::TryInstance();
    if (!overlay) return;
    overlay->SetFollowUp(std::make_unique<OverlayFollowUp>());
}

bool AccountWiring::PayLoginReward(bool atQuit) {
    // Leaves before anything is recorded, so an early call puts no grant in the ledger.
    if (!loaded()) return false;
    Pack pack;
    pack.id = AccountTransactionController::kLoginRewardId;
    pack.gem = AccountTransactionController::kLoginRewardGems;
    // In the pending-grant ledger before anything shows: a quit or a scene change still pays it once.
    const long long ticket = RewardPanel::RecordGrant(pack);
    // A ticket of 0 means the ledger did not take the grant, so no panel opens and nothing is
    // paid.
    if (ticket == 0) {
        engine::logError("AccountTransactionController: the sign-in reward could not be recorded");
        return false;
    }
    // At a quit there is no time for a panel, so the pending grants are paid directly. Otherwise
    // the ticket goes to the panel with the pack, which links what is shown to the grant already
    // recorded.
    if (atQuit) RewardPanel::PayPendingGrants();
    else RewardPanel::Spawn(pack, true, {}, true, false, kRewardAdsName, kRewardLook, ticket);
    return true;
}

void AccountWiring::LoadLatestScene() {
    auto* levels = LevelDataController::TryInstance();
    auto* scenes = SceneController::TryInstance();
    if (!levels || !scenes) return;
    levels->latestPassLevel.reset();
    // When no latest level is found, the current level stays as it was.
    if (auto latest = levels->GetLatestLevel()) levels->currentLevel = latest;
    if (auto* lobby = engine::Engine::current().findObjectOfType<LobbyState>(true))
        lobby->SetUIActive(!AccountTransactionController::IsLoggedIn());
    if (!levels->currentLevel) return;
    // The scene's name comes from the level's chapter: chapter 3 loads "Hotel_3".
    scenes->LoadScene("Hotel_" + std::to_string(levels->currentLevel->chapter), true);
}

}  // namespace game
