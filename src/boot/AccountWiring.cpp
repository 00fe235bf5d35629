#include "boot/AccountWiring.h"

#include "data/DataController.h"
#include "data/GameData.h"
#include "data/LevelDataController.h"
#include "data/Pack.h"
#include "data/SceneController.h"
#include "data/SceneLoader.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/Log.h"
#include "screens/SaveProgressPanel.h"
#include "services/AccountTransactionController.h"
#include "services/FirebaseServiceController.h"

namespace game {

namespace {

DataController* loaded() {
    auto* d = DataController::TryInstance();
    return d && d->HasGameData() && d->IsLoaded() ? d : nullptr;
}

// Grants a pack's currencies and boosters through the data service.
void grant(const Pack& pack) {
    auto* d = loaded();
    if (!d) throw std::runtime_error("the save record is not loaded");
    if (pack.gem) d->SetGem(d->Gem() + pack.gem);
    if (pack.coin) d->SetCoin(d->Coin() + pack.coin);
    if (pack.unlimitedHeartTime) d->SetUnlimitedHeartDuration(d->UnlimitedHeartDuration() + pack.unlimitedHeartTime);
    for (size_t i = 0; i < pack.items.size() && i < pack.amounts.size(); ++i) d->AddBoost(pack.items[i], pack.amounts[i]);
    if (auto* firebase = FirebaseServiceController::TryInstance(); firebase && pack.gem)
        firebase->LogGemEarn(pack.id, pack.gem);
}

}  // namespace

void AccountWiring::AddCloudHooks(GameStateHooks& hooks) {
    hooks.localTotalLevel = []() -> std::optional<int> {
        auto* d = loaded();
        if (!d) return std::nullopt;
        return d->gameData().GetTotalLevel();
    };
    hooks.totalLevelOf = [](const std::string& json) -> std::optional<int> {
        try {
            return GameData::fromJson(json).GetTotalLevel();
        } catch (const std::exception&) {
            return std::nullopt;
        }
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

void AccountWiring::PayLoginReward() {
    Pack pack;
    pack.id = AccountTransactionController::kLoginRewardId;
    pack.gem = AccountTransactionController::kLoginRewardGems;
    try {
        grant(pack);
    } catch (const std::exception& e) {
        engine::logError(std::string("AccountTransactionController: the sign-in reward was not paid: ") + e.what());
    }
}

void AccountWiring::LoadLatestScene() {
    auto* levels = LevelDataController::TryInstance();
    auto* scenes = SceneController::TryInstance();
    if (!levels || !scenes) return;
    levels->latestPassLevel.reset();
    if (auto latest = levels->GetLatestLevel()) levels->currentLevel = latest;
    if (!levels->currentLevel) return;
    scenes->LoadScene("Hotel_" + std::to_string(levels->currentLevel->chapter), true);
}

void AccountWiring::BuildSplashScene(engine::Scene& scene) {
    SceneLoader::BuildSplashScene(scene);
    auto* canvas = scene.findRoot("SplashCanvas");
    if (!canvas) return;
    engine::Weak<engine::GameObject> parent(canvas);
    canvas->createChild(kSplashEntry).addComponent<engine::ui::Button>().addClickListener([parent] {
        auto* p = parent.get();
        if (p && !p->getComponentInChildren<SaveProgressPanel>()) SaveProgressPanel::Open(*p);
    });
}

}  // namespace game
