/*
 * Connects the reputation event, the VIP panel and the timed events to screens that reach them
 * through function hooks. Build needs the lobby, both screen machines and the currency bar to
 * exist already. The lobby's hooks look up their target when they are called, so a feature that is
 * absent at that moment is passed over. The VIP panel is the exception in order: it is created
 * first, and its hook then keeps a weak reference to it.
 */
#include "screens/lobby/LobbyEvents.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "live/EventsController.h"
#include "live/ReputationConfirmEvent.h"
#include "live/ReputationEvent.h"
#include "live/VipIcon.h"
#include "live/VipMember.h"
#include "screens/panels/CurrencyState.h"
#include "screens/lobby/LobbyState.h"
#include "screens/PanelLayer.h"
#include "screens/level/QuitState.h"
#include "screens/ScreenMachines.h"
#include "screens/level/SecondChanceState.h"

namespace game {

namespace {

constexpr const char* kVipPanel = "PopUpVipMember";

// Searched anew for each call instead of being stored, so the hooks may be set before the event
// exists; callers must handle null.
ReputationEvent* reputation() { return engine::Engine::current().findObjectOfType<ReputationEvent>(true); }

}  // namespace

void LobbyEvents::Build(LobbyState& lobby, ScreenMachines& machines, CurrencyState& bar) {
    lobby.reputation.maxMileStone = ReputationEvent::maxMileStone;
    lobby.reputation.levelUntilUnlockEvent = [] {
        auto* event = reputation();
        return event ? event->LevelUntilUnlockEvent() : ReputationEvent::kNoEvent;
    };
    lobby.reputation.openMain = [] { if (auto* event = reputation()) event->OnClickOpenMainButton(); };
    lobby.reputation.openNotice = [] { if (auto* event = reputation()) event->OnClickOpenNotiButton(); };

    auto leave = [](std::function<void()> onConfirm) { ReputationConfirmEvent::Open(std::move(onConfirm)); };
    if (auto* quit = ScreenMachines::State(machines.Main(), screens::QuitState).getComponent<QuitState>())
        quit->reputationConfirm = leave;
    for (const char* state : {screens::SecondChanceState, screens::AdsSecondChanceState})
        if (auto* offer = ScreenMachines::State(machines.Sub(), state).getComponent<SecondChanceState>())
            offer->reputationConfirm = leave;

    // The VIP panel lies on the panel layer, so it shows over the screens that open it.
    auto& engine = engine::Engine::current();
    // The bar's placeholder gives way to the real panel, and the bar's reference is pointed at it
    // below, so both the bar and the sale hook reach the same object.
    if (auto* placeholder = bar.popUpVipMember.get()) engine.destroy(*placeholder);
    auto& panel = PanelLayer::Find().gameObject().createChild(kVipPanel);
    VipMember::Build(panel);
    bar.popUpVipMember = panel;

    auto& hooks = lobby.popupHooks;
    // This dereference relies on VipMember::Build having put the component on the panel, so it
    // must stay after that call.
    engine::Weak<VipMember> member(*panel.getComponent<VipMember>());
    hooks.openVipSale = [member](engine::GameObject& holder) {
        auto* vip = member.get();
        if (!vip) return;
        vip->gameObject().setActive(true);
        vip->popupHolder = holder;
    };
    hooks.initEvents = [] {
        if (auto* events = EventsController::TryInstance(); events && events->IsInitialized()) events->InitEvents();
    };
    hooks.silentSpawnEvents = [] {
        // Checked again here because this hook runs later than initEvents, and the controller may
        // have changed in between.
        if (auto* events = EventsController::TryInstance(); events && events->IsInitialized())
            events->SilentSpawn(LobbyState::WorldIndex());
    };

    if (auto* icon = lobby.vipIcon.get()) {
        // Holds back awake until the end of this block, when the tag and the countdown text have
        // been assigned to the icon.
        engine::Engine::DeferAwake defer(engine);
        auto& tag = icon->createChild("TagVip");
        auto& frame = icon->createChild("CountDownFrame");
        auto& vip = icon->addComponent<VipIcon>();
        vip.tagVipIcon = tag;
        vip.textCountDownVip = frame.createChild("CountDown").addComponent<engine::ui::Text>();
    }
}

}  // namespace game
