/*
 * Holds the game's services as two ordered tables of entries, each able to add its component and
 * to find the registered instance. Make walks a table forwards, Missing asks every entry for its
 * instance, and ShutDown walks both tables backwards, the game's services before those of the
 * first scene. The order of the rows is therefore the start order and, reversed, the shutdown
 * order: moving a row changes both. Services that need child objects replace only the make step of
 * their entry.
 */
#include "boot/GameServices.h"

#include <memory>

#include "ads/AdsController.h"
#include "ads/max/MaxHybridAdmobRouter.h"
#include "ads/admob/TavriAdmobAdsRouter.h"
#include "ads/appopen/TavriAppOpenRouter.h"
#include "ads/max/TavriMaxAdsRouter.h"
#include "ads/inhouse/AdInhouseController.h"
#include "ads/inhouse/AdViewLayer.h"
#include "backend/TavriInitialization.h"
#include "data/AudioController.h"
#include "data/tables/BoostDataController.h"
#include "data/DataController.h"
#include "data/tables/GiftBoxData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelDataController.h"
#include "data/tables/MarketDataController.h"
#include "data/bus/MessageManager.h"
#include "data/missions/MissionController.h"
#include "data/PassHelperController.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/scenes/SceneController.h"
#include "data/tables/SkinDataController.h"
#include "data/tables/SpinDataController.h"
#include "data/tables/VipMemberData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "live/EventsController.h"
#include "live/IAPPackController.h"
#include "live/PushNotificationController.h"
#include "live/ReputationEvent.h"
#include "screens/tutorial/EventManager.h"
#include "screens/PanelLayer.h"
#include "services/analytics/APIController.h"
#include "services/accounts/AccountTransactionController.h"
#include "services/accounts/AppleSignInController.h"
#include "services/accounts/FacebookController.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {

// Builds an entry for a component type. The type is fixed by the template argument, so neither
// lambda captures anything and both convert to the plain function pointers of ServiceEntry. T must
// offer a static TryInstance whose result converts to a Component pointer.
template <class T>
ServiceEntry service(const char* name, const char* why) {
    return ServiceEntry{name, why, [](engine::GameObject& on) { on.addComponent<T>(); },
                       []() -> engine::Component* { return T::TryInstance(); }};
}

// The registry finds the event implementations among its children; they stay inactive until the
// saved progress is handed over.
ServiceEntry withEvents(ServiceEntry events) {
    // Only the make step is replaced; the name, the reason and the lookup remain those of the
    // plain entry, so Missing and ShutDown still deal with EventsController alone. The lambda must
    // stay free of captures because make is a function pointer.
    events.make = [](engine::GameObject& on) {
        auto& registry = on.createChild("EventsController");
        auto& reputation = registry.createChild("ReputationEvent");
        // Switched off before the component is added, so ReputationEvent is never placed on an
        // active object here.
        reputation.setActive(false);
        reputation.addComponent<ReputationEvent>();
        // Added last, so that the event child is already there when the registry looks for its
        // children.
        registry.addComponent<EventsController>();
    };
    return events;
}

// The in-house ads' views lie on the screens' panel layer.
class PanelViewLayer : public AdViewLayer {
public:
    engine::GameObject* Layer() const override {
        // Searched for at each call and not kept, so the answer follows the panel layer that
        // exists at that moment; null when there is none.
        auto* layer = engine::Engine::current().findObjectOfType<PanelLayer>();
        return layer ? &layer->gameObject() : nullptr;
    }
};

// The MAX app-open unit: the settings asset's MAX unit of that name.
std::string maxAppOpenUnit() {
    // Missing settings and a missing "AppOpen" entry give the same result, an empty unit id, so
    // the caller needs no separate check.
    auto settings = backend::TavriInitialization::Settings();
    if (!settings) return "";
    auto it = settings->dictAndroidMaxUnitIds.find("AppOpen");
    return it == settings->dictAndroidMaxUnitIds.end() ? "" : it->second.adUnitId;
}

// The ads service lists the routers under it when it wakes, so they are made first: the hybrid
// router (asked first) over the MAX router, which starts its SDK once consent has been handed
// over, and the AdMob router; then the AdMob app-open router with its overlay.
ServiceEntry withRouters(ServiceEntry ads) {
    // Each router sits on its own child object, while AdsController goes on the parent. Like the
    // events entry, this replaces make only and cannot capture, which is why the unit id is
    // fetched inside the lambda.
    ads.make = [](engine::GameObject& on) {
        auto& hybrid = on.createChild("MaxHybridAdmobRouter").addComponent<MaxHybridAdmobRouter>();
        auto& max = on.createChild("TavriMaxAdsRouter").addComponent<TavriMaxAdsRouter>();
        max.AppOpenAdUnitId = maxAppOpenUnit();
        auto& admob = on.createChild("TavriAdmobAdsRouter").addComponent<TavriAdmobAdsRouter>();
        // The hybrid router is created first to keep its place in the list, but it can be linked
        // to the other two only once they exist.
        hybrid.maxAdsController.reset(&max);
        hybrid.admobAdsController.reset(&admob);
        auto& appOpen = on.createChild("TavriAppOpenRouter");
        auto& overlay = appOpen.createChild("AppOpenOverlay");
        // The overlay starts hidden and is handed to the app-open router by pointer, so the router
        // does not have to search for it by name.
        overlay.setActive(false);
        appOpen.addComponent<TavriAppOpenRouter>().popupOverlayOpenAds.reset(&overlay);
        // In-house ads after the networks; their full-screen views lie on the panel layer.
        on.createChild("AdInhouseController").addComponent<AdInhouseController>().SetViewLayer(std::make_unique<PanelViewLayer>());
        // Has to remain the last step: a router added after this line would not be there when the
        // service wakes and lists them.
        on.addComponent<AdsController>();
    };
    return ads;
}

}  // namespace

// The table is built on the first call and the same one is returned afterwards, so references and
// pointers to its entries stay usable while the services run. A new service belongs after those it
// uses when it wakes or starts.
const std::vector<ServiceEntry>& GameServices::FirstScene() {
    static const std::vector<ServiceEntry> entries{
        service<MessageManager>("MessageManager", "the bus: every later service subscribes to it when it wakes"),
        service<SceneController>("SceneController", "scene loads: the hand-over to the game asks it for the splash"),
        service<AudioController>("AudioController", "the sound settings, read before any screen plays a clip"),
        service<FirebaseServiceController>(
            "FirebaseServiceController", "remote configuration: the table readers of the game ask it for remote texts"),
        service<AccountTransactionController>("AccountTransactionController",
                                              "the sign-in state the save's cloud copy follows"),
        service<APIController>("APIController",
                               "registering starts identity, consent and Firebase, which use those above"),
        service<FacebookController>("FacebookController",
                                    "after APIController, whose technical events its start reports"),
        service<AppleSignInController>("AppleSignInController", "its start may sign in to Firebase silently"),
    };
    return entries;
}

// The tables come before DataController because its load reads them, and MissionController comes
// after it because it hooks into that load. A service placed after the save must not be needed by
// the load unless it is certain to be registered within the delay.
const std::vector<ServiceEntry>& GameServices::Game() {
    static const std::vector<ServiceEntry> entries{
        service<PlayerClassifyController>("PlayerClassifyController",
                                          "the player class, whose ads settings the ads read after the load"),
        withRouters(service<AdsController>(
            "AdsController", "ad quotas, loaded by the save's after-load hook; its routers stand under it first")),
        service<PushNotificationController>("PushNotificationController",
                                            "notification channels, registered by the save's after-load hook"),
        withEvents(service<EventsController>("EventsController", "live events, given the saved progress after the load")),
        service<HotelDataController>("HotelDataController", "the hotel tables: the items of a new or merged record"),
        service<BoostDataController>("BoostDataController", "the booster table: the booster ids the record merges"),
        service<GiftBoxData>("GiftBoxData", "the gift-box table a new record starts from"),
        service<LevelDataController>("LevelDataController", "the level tables; the load sets the current level"),
        service<PassHelperController>("PassHelperController", "the pass helpers' table"),
        service<SkinDataController>("SkinDataController",
                                    "before the save: its legacy unlock marks wait for the load"),
        service<SpinDataController>("SpinDataController", "the lucky wheel's table"),
        service<MarketDataController>("MarketDataController", "the daily market's table"),
        service<VipMemberData>("VipMemberData", "the membership's sale count-down"),
        service<IAPPackController>("IAPPackController", "the store catalogue the market's daily packs come from"),
        service<DataController>("DataController",
                                "the save: loads 500 ms after registering, from the tables above, then runs the "
                                "after-load hook"),
        service<MissionController>("MissionController",
                                   "after the save: registering hooks the missions into the save's load"),
        service<EventManager>("EventManager", "the tutorial events: reset once on the very first run"),
    };
    return entries;
}

// Adds the components without checking that they registered; that is left to Missing, which boot
// calls once the splash is up.
void GameServices::Make(engine::GameObject& on, const std::vector<ServiceEntry>& entries) {
    for (const auto& entry : entries) entry.make(on);
}

std::vector<std::string> GameServices::Missing() {
    std::vector<std::string> missing;
    // Before the game's services are made, their names are all reported as missing, so the result
    // is meaningful only after both lists have been made.
    for (const auto* list : {&FirstScene(), &Game()})
        for (const auto& entry : *list)
            if (!entry.find()) missing.emplace_back(entry.name);
    return missing;
}

// With everything registered, EventManager is destroyed first and MessageManager last, so a
// service goes before the ones it was built on. Entries without an instance are skipped, which
// lets this run after a start that stopped half way, for example when the game's list was never
// made.
std::vector<std::string> GameServices::ShutDown(engine::Engine& engine) {
    std::vector<std::string> order;
    for (const auto* list : {&Game(), &FirstScene()})
        for (auto entry = list->rbegin(); entry != list->rend(); ++entry)
            if (auto* component = entry->find()) {
                engine.destroy(*component);
                order.emplace_back(entry->name);
            }
    // Carries out the destroys requested above before returning. Lifetime calls ShutDown from its
    // destructor just ahead of the engine's own end, so there may be no later frame to do it.
    engine.runPendingDestroys();
    return order;
}

}  // namespace game
