/*
 * Drives the start from an empty engine to a loaded splash screen. Begin prepares the platform and
 * requests the first scene, whose builder makes the persistent services; Poll notices that the
 * scene is up and wires the game's adapters into them, once. The Firebase service receives a
 * splash loader, and when that is called it makes the game's services, registers the remaining
 * scenes and loads the splash. RunToSplash steps the engine through all this and ends with a check
 * that every service registered. The adapters look their services up at each call, because they
 * are handed over before most of those services exist.
 */
#include "boot/StartupChain.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "ads/AdsController.h"
#include "ads/ImpressionTracking.h"
#include "ads/admob/TavriAdmobInfo.h"
#include "ads/max/TavriMaxInfo.h"
#include "ads/max/TavriMaxTracking.h"
#include "backend/TavriInitialization.h"
#include "boot/GameServices.h"
#include "boot/AccountWiring.h"
#include "data/AfterLoadInitialiser.h"
#include "data/DataController.h"
#include "data/tables/LevelDataController.h"
#include "data/tables/MarketDataController.h"
#include "data/PackCatalogue.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/scenes/SceneController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "live/EventsController.h"
#include "live/IAPPackController.h"
#include "live/PushNotificationController.h"
#include "live/RewardPanelOpener.h"
#include "platform/adjust/AdjustComponent.h"
#include "platform/device/DeviceProfile.h"
#include "screens/panels/RewardPanel.h"
#include "services/analytics/APIController.h"
#include "services/accounts/AccountTransactionController.h"
#include "services/analytics/AnalyticsBridge.h"
#include "services/analytics/AppMetricaActivator.h"
#include "services/accounts/AppleSignInController.h"
#include "services/accounts/FacebookController.h"
#include "services/accounts/FirebaseServiceController.h"
#include "services/GameProgressView.h"
#include "services/LocalGameWipe.h"
#include "services/SplashLoader.h"
#include "services/analytics/TavriAdjustInfo.h"
#include "services/analytics/TavriFacebookInfo.h"

namespace game {

namespace {

constexpr const char* kPrefix = "Startup: ";

// A service the load chain cannot go without; the load reports the missing one.
template <class T>
T& required(const char* what) {
    // Throwing here lets callers use the reference without a null check, and the text names the
    // service, as in "AdsController is not registered".
    auto* t = T::TryInstance();
    if (!t) throw std::runtime_error(std::string(what) + " is not registered");
    return *t;
}

// Null covers both a missing level service and no level chosen. The pointer does not own the
// level, and currentLevel can be replaced, so read it at once and do not keep it.
LevelData* currentLevel() {
    auto* levels = LevelDataController::TryInstance();
    return levels ? levels->currentLevel.get() : nullptr;
}

void loadSplash(const std::function<void(engine::Engine&)>& registerScenes) {
    auto& engine = engine::Engine::current();
    // The services come first because the scene registration may use their tables, and
    // SceneController is asked for the splash only when both are done.
    StartupChain::CreateGameServices(engine);
    // The callback is optional; calling an empty std::function would throw.
    if (registerScenes) registerScenes(engine);
    auto* scenes = SceneController::TryInstance();
    if (!scenes) {
        engine::logError(std::string(kPrefix) + "no SceneController; the splash cannot load");
        return;
    }
    scenes->LoadScene(SceneController::kSplashScene, false, false, true);
}

// The ads, notification and event initialisers; each throws when its service is not registered.
class ServicesAfterLoad : public AfterLoadInitialiser {
public:
    // Runs with the record that was just loaded. The first missing service throws, so the
    // initialisers below it do not run.
    void Initialise(GameData& record) override {
        required<AdsController>("AdsController").LoadAdsData();
        required<PushNotificationController>("PushNotificationController").InitLocalPush();
        required<EventsController>("EventsController").InitializeEventController(record.eventProgresses);
    }
};

// The daily market's packs, from the store catalogue.
class StoreCatalogue : public PackCatalogue {
public:
    const Pack* PackById(const std::string& id) const override {
        // The market gets null while the store catalogue is not registered, so a daily pack may
        // have no entry.
        auto* catalogue = IAPPackController::TryInstance();
        return catalogue ? catalogue->GetPackById(id) : nullptr;
    }
};

// The screens' reward panel.
class ScreensRewardPanel : public RewardPanelOpener {
public:
    // The ticket returned here is what Open takes as its last argument, so a grant can be recorded
    // first and shown later.
    long long RecordGrant(const Pack& pack) override { return RewardPanel::RecordGrant(pack); }
    void Open(const Pack& pack, bool shouldPlayReward, std::function<void()> onClose, bool shouldClaim, bool canShowAds,
              const std::string& adsName, int skin, long long recorded) override {
        RewardPanel::Spawn(pack, shouldPlayReward, std::move(onClose), shouldClaim, canShowAds, adsName, skin, recorded);
    }
};

// The progress the analytics events read: the current level and the save's counts.
class SaveProgressView : public GameProgressView {
public:
    // Zero stands for no current level, so events sent before the tables are up still carry a
    // number.
    int CurrentHotel() const override {
        auto* level = currentLevel();
        return level ? level->chapter : 0;
    }
    int CurrentLevel() const override {
        auto* level = currentLevel();
        return level ? level->id : 0;
    }
    int GamesPlayed() const override {
        auto* d = DataController::Loaded();
        return d ? d->gameData().GamePlayedCount : 0;
    }
    int LostCount() const override {
        auto* d = DataController::Loaded();
        return d ? d->gameData().lostCount : 0;
    }
    int PlayerClass() const override {
        auto* classes = PlayerClassifyController::TryInstance();
        // The classifier is asked only when a save is there too; until then the class is reported
        // as 0.
        return classes && DataController::Loaded() ? classes->GetPlayerClassifyLevel() : 0;
    }
};

// The game's part of wiping the local progress: the level, the save and its files, the reset scene.
class SaveWipe : public LocalGameWipe {
public:
    void ResetLevelToFirst() override {
        if (auto* levels = LevelDataController::TryInstance()) levels->currentLevel = levels->GetLevelData(1, 1);
    }
    std::vector<std::string> GameFiles() const override {
        // Only names the files of the save and the ad quotas; deleting them is up to the caller.
        return {DataController::kFileName, AdsController::kFileName};
    }
    void FreshRecord() override {
        // Uses TryInstance where SaveRecord uses Loaded, so a reset does not depend on Loaded
        // finding a save.
        if (auto* d = DataController::TryInstance()) d->ResetData();
    }
    void SaveRecord() override {
        if (auto* d = DataController::Loaded()) d->SaveData();
    }
    void LoadScene(const std::string& name) override {
        if (auto* scenes = SceneController::TryInstance()) scenes->LoadScene(name, true);
    }
};

class GameSplashLoader : public SplashLoader {
public:
    explicit GameSplashLoader(std::function<void(engine::Engine&)> registerScenes)
        : registerScenes_(std::move(registerScenes)) {}
    // Passes the stored callback without moving it out, so a second call still has it.
    void LoadSplash() override { loadSplash(registerScenes_); }

private:
    std::function<void(engine::Engine&)> registerScenes_;  // the hotel scenes, once the tables are up
};

}  // namespace

StartupChain::StartupChain(engine::Engine& engine, StartupOptions options) : engine_(engine), options_(std::move(options)) {}

StartupChain::~StartupChain() = default;

void StartupChain::RegisterScenes() {
    engine_.registerScene(kFirstScene, BuildFirstScene);
    SceneController::RegisterScenes(engine_);
}

bool StartupChain::Begin(std::string& error) {
    // An empty path skips the device profile. A profile that cannot be applied ends the start,
    // whereas a failed load of the backend settings further down only logs a warning.
    if (!options_.deviceFile.empty() && !platform::applyDeviceProfileFile(engine_, options_.deviceFile, error))
        return false;
    AnalyticsBridge::get().connectBackend();
    if (!backend::TavriInitialization::LoadSettings(options_.backendSettingsFile))
        engine::logWarning(std::string(kPrefix) + "no backend client; the game starts without it");
    TavriMaxTracking::Initialize();
    AppMetricaActivator::Activate();
    // The scenes must be registered before the next line, which asks for the first one by name.
    RegisterScenes();
    firstScene_ = engine_.loadSceneAsync(kFirstScene);
    return true;
}

// False before Begin, while the load runs and when it failed; isDone is also set on a failed load,
// so both flags are read.
bool StartupChain::FirstSceneLoaded() const { return firstScene_ && firstScene_->isDone && !firstScene_->failed; }

void StartupChain::Poll() {
    if (runtimeInitialized_ || !FirstSceneLoaded()) return;
    // Set before the work, so the steps below run at most once, even if one of them throws.
    runtimeInitialized_ = true;
    // Comes before the backend's runtime start, so the progress view, cloud record and splash
    // loader are in place when that start runs.
    WireGameState(options_.registerScenes);
    backend::TavriInitialization::OnRuntimeInitialized();
    TavriFacebookInfo::SetFacebookInfo();
    TavriMaxInfo::SetMaxInfo();
    TavriAdmobInfo::SetAdmobInfo();
    TavriImpressionTracking::PluginInfo();
}

// The splash scene being active is not enough: the save loads some time after its service
// registers, so the scene can be up while the record is still missing. The name is compared
// because another scene may be active with no load running.
bool StartupChain::SplashIsUp() {
    auto* scenes = SceneController::TryInstance();
    auto* active = engine::Engine::current().activeScene();
    auto* d = DataController::TryInstance();
    return scenes && !scenes->IsLoading() && active && active->name() == SceneController::kSplashScene && d &&
           d->IsLoaded();
}

bool StartupChain::RunToSplash(std::string& error, double frameSeconds) {
    // Calls Begin only when no first scene was requested, so a caller may already have called it.
    if (!firstScene_ && !Begin(error)) return false;
    double start = engine_.clocks().realTime;
    while (!SplashIsUp()) {
        // A failed load of the save ends the wait at once with its own message; otherwise the loop
        // would run on and report only the timeout.
        if (auto* d = DataController::TryInstance(); d && !d->LoadError().empty()) {
            error = d->LoadError();
            return false;
        }
        if (firstScene_->isDone && firstScene_->failed) {
            error = "the first scene did not load: " + firstScene_->error;
            return false;
        }
        // Measured on the real-time clock and not by adding up frameSeconds, so slow frames and
        // held transfers count towards the bound. With a bound of 60, the loop goes on at exactly
        // 60 s and stops at the first check after it.
        if (engine_.clocks().realTime - start > options_.splashBoundSeconds) {
            error = "the splash was not reached within " + std::to_string(options_.splashBoundSeconds) + " s";
            return false;
        }
        // Gives background jobs a chance to finish before the frame advances, so that game-time
        // delays do not run out while a transfer is still going.
        if (options_.holdClocksForTransfers) engine_.waitForBackgroundJobs(options_.transferHoldSeconds);
        engine_.step(frameSeconds);
        // Follows the step, so a first scene that finished in this frame is wired before the next
        // one.
        Poll();
    }
    return CheckServices(error);
}

// The caller gets one line such as "services missing after boot: AdsController EventManager"; the
// log gets the same text with the startup prefix.
bool StartupChain::CheckServices(std::string& error) {
    auto missing = GameServices::Missing();
    if (missing.empty()) return true;
    error = "services missing after boot:";
    for (const auto& name : missing) error += " " + name;
    engine::logError(kPrefix + error);
    return false;
}


void StartupChain::BuildFirstScene(engine::Scene& scene) {
    auto& engine = engine::Engine::current();
    auto& services = scene.createObject(kServicesObject);
    // The splash and later scenes replace the first scene, so the object that carries these
    // services is kept across loads.
    engine.dontDestroyOnLoad(services);
    GameServices::Make(services, GameServices::FirstScene());
    auto& attribution = scene.createObject(kAttributionObject);
    attribution.addComponent<platform::AdjustComponent>();
    attribution.addComponent<TavriAdjustInfo>();
}

void StartupChain::CreateGameServices(engine::Engine& engine) {
    // The save's instance marks that the whole list has been made. Each splash load comes through
    // here, and without this check a second one would add every service again.
    if (DataController::HasInstance()) return;
    auto& o = engine.createObject(kGameServicesObject);
    engine.dontDestroyOnLoad(o);
    GameServices::Make(o, GameServices::Game());
    // Wired in the same call as the creation, ahead of the save's delayed load, so the after-load
    // hook is set before the load needs it.
    WireGameServices(DataController::Instance());
}

std::unique_ptr<AfterLoadInitialiser> StartupChain::AfterLoadInitialisers() {
    return std::make_unique<ServicesAfterLoad>();
}

void StartupChain::WireGameServices(DataController& save) {
    // The save takes ownership of the hook. It is passed in by reference and so must exist, while
    // the market and the store catalogue are skipped when not registered.
    save.SetAfterLoad(AfterLoadInitialisers());
    if (auto* market = MarketDataController::TryInstance()) market->SetPackCatalogue(std::make_unique<StoreCatalogue>());
    // Shop and free-gem rewards are shown, and claimed ones granted, by the reward panel.
    if (auto* catalogue = IAPPackController::TryInstance()) catalogue->SetRewardPanel(std::make_unique<ScreensRewardPanel>());
}

void StartupChain::WireGameState(std::function<void(engine::Engine&)> registerScenes) {
    auto* firebase = FirebaseServiceController::TryInstance();
    // Without this service nothing is wired, the account overlay included, and no splash loader is
    // handed over.
    if (!firebase) {
        engine::logError(std::string(kPrefix) + "no FirebaseServiceController to wire");
        return;
    }
    firebase->SetProgressView(std::make_shared<SaveProgressView>());
    firebase->SetCloudRecord(AccountWiring::MakeCloudRecord());
    firebase->SetLocalWipe(std::make_shared<SaveWipe>());
    // The callback is moved into the loader, so the parameter must not be used after this line.
    firebase->SetSplashLoader(std::make_shared<GameSplashLoader>(std::move(registerScenes)));
    AccountWiring::WireOverlay();
}

}  // namespace game
