/*
 * Builds the lobby's offer icons and decides which offers open and when. Build creates the
 * controllers and hands the lobby hooks that hold weak references to this component. A won level
 * arrives over the message bus and is only remembered; the gift it earns is saved on a later lobby
 * entry, after a short delay. The progress buttons are then rebuilt from the saved gifts, or
 * earlier if the popup sequence asks for them first. The flag buttonsFresh_ keeps those two paths
 * from building the buttons twice in one entry.
 */
#include "screens/lobby/LobbyOffers.h"

#include <algorithm>
#include <memory>

#include "data/DataController.h"
#include "data/tables/LevelData.h"
#include "data/bus/MessageManager.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "live/DailyPackController.h"
#include "live/FlashPackController.h"
#include "live/ProgressPackController.h"
#include "live/StarterPackController.h"
#include "live/WeekendPackController.h"
#include "screens/lobby/LobbyState.h"

namespace game {

namespace {

constexpr const char* kProgressButton = "ProgressGiftButton";

// Makes one icon: image, button, countdown text and controller of type T. The countDown argument
// is an output that the next call overwrites, so the caller must copy it into its controller
// before making another icon. The listener holds a weak reference because the button could outlast
// the controller, and the compile-time branch is there because the starter pack's click method has
// a different name.
template <class T>
T& iconButton(engine::GameObject& parent, const char* name, engine::Weak<engine::ui::Text>& countDown) {
    auto& o = parent.createChild(name);
    o.addComponent<engine::ui::Image>();
    auto& button = o.addComponent<engine::ui::Button>();
    countDown = o.createChild("CountDown").addComponent<engine::ui::Text>();
    auto& controller = o.addComponent<T>();
    engine::Weak<T> weak(controller);
    button.addClickListener([weak] {
        if (auto* c = weak.get()) {
            if constexpr (std::is_same_v<T, StarterPackController>) c->OnClick();
            else c->OnClickPackIcon();
        }
    });
    return controller;
}

}  // namespace

LobbyOffers& LobbyOffers::Build(LobbyState& lobby) {
    auto& engine = engine::Engine::current();
    // Lasts until Build returns, so the controllers awake with their ids, templates and texts
    // already assigned.
    engine::Engine::DeferAwake defer(engine);
    auto& root = lobby.gameObject();
    auto& self = root.addComponent<LobbyOffers>();
    self.lobby_ = lobby;
    auto* right = lobby.rightSideContent.get();
    // Without a right column the icons go straight under the lobby's root object.
    auto& column = right ? *right : root;

    engine::Weak<engine::ui::Text> label;
    auto& starter = iconButton<StarterPackController>(column, "StarterPackButton", label);
    starter.countDown = label;
    starter.packsPrefab = StarterPackController::DefaultTemplates();
    for (int i = 0; i < StarterPackController::kStages; ++i)
        starter.tittles.emplace_back(starter.gameObject().createChild("Title" + std::to_string(i + 1)));
    self.starter = starter;

    auto& daily = iconButton<DailyPackController>(column, "DailyPackButton", label);
    daily.countDownText = label;
    daily.packIds = DailyPackController::DefaultPackIds();
    daily.packPrefabs = DailyPackController::DefaultTemplates();
    self.daily = daily;

    auto& weekend = iconButton<WeekendPackController>(column, "WeekendPackButton", label);
    weekend.countDownText = label;
    weekend.packIds = WeekendPackController::DefaultPackIds();
    weekend.packPrefabs = WeekendPackController::DefaultTemplates();
    self.weekend = weekend;

    // The flash offer gets no icon or button here, so it opens through its spawn calls rather than
    // a click on this column.
    auto& flash = root.createChild("FlashPack").addComponent<FlashPackController>();
    flash.packIds = FlashPackController::DefaultPackIds();
    flash.packPrefabs = FlashPackController::DefaultTemplates();
    self.flash = flash;

    engine::Weak<LobbyOffers> weak(self);
    lobby.progressOffers = [weak](LobbyState&) {
        if (auto* offers = weak.get()) offers->OnLobbyShown();
    };
    auto& hooks = lobby.popupHooks;
    hooks.flashUnlocked = [] { return FlashPackController::IsUnlocked(); };
    hooks.flashSilentSpawn = [weak] {
        if (auto* offers = weak.get())
            if (auto* f = offers->flash.get()) f->SilentSpawn(nullptr);
    };
    // A missing weekend controller counts as locked, which lets the popup sequence go on to the
    // progress gifts.
    hooks.weekendUnlocked = [weak] {
        auto* offers = weak.get();
        auto* w = offers ? offers->weekend.get() : nullptr;
        return w && w->IsUnlocked();
    };
    hooks.weekendSilentSpawn = [weak] {
        if (auto* offers = weak.get())
            if (auto* w = offers->weekend.get()) w->SilentSpawnPack(nullptr);
    };
    hooks.progressSilentSpawn = [weak] { if (auto* offers = weak.get()) offers->SpawnProgressGifts(); };
    return self;
}

void LobbyOffers::onEnable() {
    // onEnable can run many times, and the flag keeps a win from being handled twice. If the bus
    // does not exist yet, the flag stays false and the next enable tries again. The subscription
    // ends in onDestroy, not on disable, so wins are still heard while this component is disabled.
    if (auto* bus = MessageManager::TryInstance(); bus && !listening_) {
        messages_.Add(*bus, ZubMessageType::OnWinGame, *this);
        listening_ = true;
    }
}

void LobbyOffers::onDestroy() {
    messages_.Clear();
    listening_ = false;
}

void LobbyOffers::Handle(const Message& message) {
    if (message.type != ZubMessageType::OnWinGame) return;
    // Both the message's argument and the pointer inside it may be missing, so each is tested
    // before use. Winning level 11 of hotel 3 stores 3; other levels leave the stored hotel as it
    // was.
    if (const auto* level = message.get<std::shared_ptr<LevelData>>(0); level && *level && (*level)->id == kProgressSaleLevel)
        pendingSaleHotel_ = (*level)->chapter;
}

void LobbyOffers::OnLobbyShown() {
    for (auto* icon : {starter.get() ? &starter.get()->gameObject() : nullptr,
                       daily.get() ? &daily.get()->gameObject() : nullptr,
                       weekend.get() ? &weekend.get()->gameObject() : nullptr})
        if (icon) icon->setActive(true);  // each entry looks at the offer again
    // Must be cleared before the delayed task is started, or that task would take the last entry's
    // buttons for current ones.
    buttonsFresh_ = false;
    tasks_.push_back(checkForProgressSaleActive());
}

// After a win of a hotel's level 11 the hotel's gift is saved once; then the buttons follow the saved gifts.
engine::Task<void> LobbyOffers::checkForProgressSaleActive() {
    // The component may be destroyed during either wait, so after each one it is reached through
    // the weak reference and not through this. The gift is saved after 300 ms and the buttons
    // follow 100 ms later, at about 400 ms.
    engine::Weak<LobbyOffers> self(this);
    co_await engine::delay(kSaleCheckMs);
    if (auto* offers = self.get()) offers->savePendingSale();
    co_await engine::delay(kButtonsMs);
    if (auto* offers = self.get()) offers->ensureProgressButtons();
}

void LobbyOffers::savePendingSale() {
    // Zero means that no gift is waiting, so calling this repeatedly costs nothing.
    if (pendingSaleHotel_ <= 0) return;
    if (auto* data = DataController::Required("LobbyOffers"); data && data->HasGameData()) {
        auto* classes = PlayerClassifyController::Required("LobbyOffers");
        // Without the classify controller the gift is made for player class 0.
        const int playerClass = classes ? classes->GetPlayerClassifyLevel() : 0;
        data->gameData().progressSales.push_back(ProgressSale::Make(pendingSaleHotel_, playerClass, Utils::Now()));
        data->SaveData();
    }
    // Clearing the hotel is what makes the save happen once, since both the delayed task and
    // ensureProgressButtons call this method.
    pendingSaleHotel_ = 0;
}

// The buttons of this entry, made at once when the sale step comes before their delay.
void LobbyOffers::ensureProgressButtons() {
    if (buttonsFresh_) return;
    // The waiting gift has to be saved before the rebuild, which reads the saved list; otherwise
    // the new gift would have no button in this entry.
    savePendingSale();
    rebuildProgressButtons();
    buttonsFresh_ = true;
}

void LobbyOffers::rebuildProgressButtons() {
    // The old buttons are destroyed before the list is cleared, because the list holds the
    // references used to find them.
    for (auto& gift : progressPackControllers)
        if (auto* g = gift.get()) engine::Engine::current().destroy(g->gameObject());
    progressPackControllers.clear();
    auto* data = DataController::Required("LobbyOffers");
    if (!data || !data->HasGameData()) return;
    const auto sales = data->gameData().progressSales;  // a copy: a gift that ran out leaves the list
    for (const auto& sale : sales) addProgressButton().Init(sale);
}

ProgressPackController& LobbyOffers::addProgressButton() {
    auto* lobby = lobby_.get();
    auto* right = lobby ? lobby->rightSideContent.get() : nullptr;
    auto& parent = right ? *right : gameObject();
    // The guard ends when this method returns, and the caller runs Init after that. The gift
    // therefore awakes with its ids, templates and titles set but without its sale.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    // The number comes from the list before this gift is added, so the first button is
    // ProgressGiftButton1.
    auto& o = parent.createChild(kProgressButton + std::to_string(progressPackControllers.size() + 1));
    o.addComponent<engine::ui::Image>();
    auto& button = o.addComponent<engine::ui::Button>();
    auto& gift = o.addComponent<ProgressPackController>();
    gift.countDown = o.createChild("CountDown").addComponent<engine::ui::Text>();
    gift.packName = o.createChild("Name").addComponent<engine::ui::Text>();
    gift.packIds = ProgressPackController::DefaultPackIds();
    gift.packsPrefab = ProgressPackController::DefaultTemplates();
    gift.titlesKey = ProgressPackController::DefaultTitleKeys();
    gift.titles = ProgressPackController::DefaultTitles();
    engine::Weak<LobbyOffers> self(this);
    gift.onRemoved = [self](ProgressPackController& bought) {
        auto* offers = self.get();
        if (!offers) return;
        auto& list = offers->progressPackControllers;
        // The gift is matched by address, and its entry leaves the list so that later spawns no
        // longer visit it.
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& w) { return w.get() == &bought; }), list.end());
    };
    engine::Weak<ProgressPackController> weak(gift);
    button.addClickListener([weak] { if (auto* g = weak.get()) g->OnClick(); });
    progressPackControllers.emplace_back(gift);
    return gift;
}

// Takes the first unlocked offer in a fixed order. An unlocked flash offer ends the step even when
// its controller is gone, so the later offers are not tried.
void LobbyOffers::SpawnSale() {
    if (FlashPackController::IsUnlocked()) {
        if (auto* f = flash.get()) f->SilentSpawn(nullptr);
        return;
    }
    if (auto* w = weekend.get(); w && w->IsUnlocked()) {
        w->SilentSpawnPack(nullptr);
        return;
    }
    SpawnProgressGifts();
}

void LobbyOffers::SpawnProgressGifts() {
    ensureProgressButtons();
    // Loops over a copy because opening a gift may lead to onRemoved, which erases from the member
    // list and would invalidate the iteration.
    const auto gifts = progressPackControllers;
    for (const auto& gift : gifts)
        if (auto* g = gift.get(); g && g->HasCoolDownRefresh()) g->SilentSpawnPack();
}

}  // namespace game
