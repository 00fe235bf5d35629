/*
 * Drives one hotel tile of the map: its lock, level progress, event badge, timed coin bonus and
 * the tap that selects it. awake derives the hotel id from the tile's place among its siblings,
 * and each enabling runs Init, which redraws the tile from the hotel and level tables. The bonus
 * button and its countdown share one routine handle, countDown_, and the start time kept by
 * HotelDataController decides whether the bonus is ready. The info bubble of a locked hotel has
 * its own timer in info_.
 */
#include "screens/map/SelectHotelElement.h"

#include <cstdio>

#include "data/CountDownText.h"
#include "data/DataController.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelDataController.h"
#include "data/Utils.h"
#include "data/Wallet.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "live/EventsController.h"
#include "screens/panels/CurrencyState.h"
#include "screens/lobby/LobbyState.h"
#include "screens/map/SelectHotelState.h"

namespace game {

namespace {

constexpr int kEventBase = 300000;  // the reputation event of hotel n is 300000 + n
constexpr const char* kNormalMaterial = "";

void setActive(const engine::Weak<engine::GameObject>& o, bool active) {
    if (auto* object = o.get()) object->setActive(active);
}

void setText(const engine::Weak<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->setText(text);
}

void setActive(const engine::Weak<engine::ui::Text>& label, bool active) {
    if (auto* t = label.get()) t->gameObject().setActive(active);
}

}  // namespace

SelectHotelElement& SelectHotelElement::Build(engine::GameObject& tile) {
    // awake uses hotelImg and blackMask, so the guard is set up before the component is added and
    // lasts until the references are filled in.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = tile.addComponent<SelectHotelElement>();
    engine::Weak<SelectHotelElement> weak(self);
    // Both click listeners hold the tile weakly, so a click that arrives after its destruction is
    // ignored.
    tile.addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* e = weak.get()) e->OnClickChangeWorld();
    });
    auto text = [](engine::GameObject& parent, const char* name) {
        return engine::Weak<engine::ui::Text>(parent.createChild(name).addComponent<engine::ui::Text>());
    };
    self.hotelImg = tile.createChild("HotelImg").addComponent<engine::ui::Image>();
    self.blackMask = tile.createChild("BlackMask");
    self.blackMask.get()->addComponent<engine::ui::Image>();
    auto& banner = tile.createChild("Banner");
    self.banner = banner.addComponent<engine::ui::Image>();
    self.hotelText = text(banner, "HotelText");
    self.lockImg = tile.createChild("Lock");
    self.completedPanel = tile.createChild("Completed");
    self.completedPanel.get()->createChild("Label").addComponent<engine::ui::Text>("Completed");
    self.selection = tile.createChild("Selection");
    self.cano = tile.createChild("Cano");
    self.cano.get()->createChild("Label").addComponent<engine::ui::Text>("You are here");
    auto& progress = tile.createChild("LevelTextPanel");
    self.levelTextPanel = progress;
    self.levelText = text(progress, "LevelText");
    auto& info = tile.createChild("InfoPanel");
    self.infoPanel = info;
    self.textInfo = text(info, "TextInfo");
    self.reputationNoti = tile.createChild("ReputationNoti");
    self.reputationNoti.get()->createChild("Label").addComponent<engine::ui::Text>("Event");
    auto& bonus = tile.createChild(tile.name() + "BonusButton");
    auto& button = bonus.addComponent<engine::ui::Button>();
    button.addClickListener([weak] {
        if (auto* e = weak.get()) e->OnClickBonusCoin();
    });
    self.coinBonusBtn = button;
    self.coinBonusBg = bonus.createChild("CoinBonusBg");
    self.textCoinBonus = text(bonus, "TextCoinBonus");
    self.textTime = text(bonus, "TextTime");
    return self;
}

// The first sibling is hotel 1, so the order of the tiles under their parent must follow the hotel
// ids; an extra sibling in front would shift them all. A hotel without a sprite in the list keeps
// its current picture. A map reference that is already set isn't replaced.
void SelectHotelElement::awake() {
    hotelId = static_cast<int>(gameObject().siblingIndex()) + 1;
    const auto index = static_cast<size_t>(hotelId - 1);
    if (index < hotelSprites.size()) {
        if (auto* image = hotelImg.get()) image->setSprite(hotelSprites[index]);
        if (auto* mask = blackMask.get())
            if (auto* image = mask->getComponent<engine::ui::Image>()) image->setSprite(hotelSprites[index]);
    }
    if (!selectHotelState.get())
        if (auto* map = engine::Engine::current().findObjectOfType<SelectHotelState>(true)) selectHotelState = *map;
}

void SelectHotelElement::onEnable() { Init(); }

bool SelectHotelElement::IsReady() const { return SelectHotelState::IsHotelReady(hotelId); }

void SelectHotelElement::Init() {
    const bool ready = IsReady();
    setActive(levelTextPanel, ready);
    if (auto* button = coinBonusBtn.get()) button->gameObject().setActive(ready);
    setActive(lockImg, !ready);
    setActive(blackMask, !ready);
    setActive(completedPanel, false);
    // A bubble left open when the tile was hidden is closed here, since its timer may not have
    // done so.
    CloseInfo();
    auto* hotels = HotelDataController::Required("SelectHotelElement");
    const auto* hotel = hotels ? hotels->GetHotelDataById(hotelId) : nullptr;
    setText(hotelText, hotel ? hotel->hotelName : std::string());
    const bool current = LobbyState::WorldIndex() == hotelId;
    setActive(selection, current);
    setActive(cano, current);
    auto* levels = LevelDataController::Required("SelectHotelElement");
    if (ready && levels) {
        const int done = levels->GetLatestLevelDoneByHotel(hotelId);
        int target = levels->GetTotalHotelLevels(hotelId);
        // Until the requirement is met it serves as the goal, then the full level count does. With
        // a requirement of 30 and 40 levels, 12 done shows "12/30" and 30 done shows "30/40". The
        // completed panel therefore can't appear at the requirement unless the two numbers are
        // equal.
        if (hotel && done < hotel->requirement) target = hotel->requirement;
        setText(levelText, std::to_string(done) + "/" + std::to_string(target));
        setActive(completedPanel, done == target);
        if (auto* b = banner.get()) b->material = kNormalMaterial;
        SetStateButtonBonus();
    } else if (auto* b = banner.get()) {
        b->material = materialGray;
    }
    auto* map = selectHotelState.get();
    auto* events = EventsController::TryInstance();
    // Hotel 2 looks up event 300002. The badge needs the map's hasReputationEvent to say yes and a
    // progress entry that isn't done; a missing map, callback or entry hides it.
    const auto* progress = events ? events->GetEventProgressById(kEventBase + hotelId) : nullptr;
    setActive(reputationNoti, map && map->hasReputationEvent && map->hasReputationEvent() && progress && !progress->isDone);
}

// ---- the coin bonus

double SelectHotelElement::secondsLeft() const {
    auto* hotels = HotelDataController::Required("SelectHotelElement");
    // Missing hotel data reads as 0, which counts as ready, so OnClickBonusCoin checks for the
    // data itself.
    return hotels ? hotels->getTimeCountDown(hotelId) : 0;
}

// The countdown label and the coin label take turns: one is shown exactly when the other is
// hidden. The amount is written only when the bonus is ready, with any fraction cut off.
void SelectHotelElement::showBonusReady(bool ready) {
    if (auto* button = coinBonusBtn.get()) button->setInteractable(ready);
    setActive(textTime, !ready);
    setActive(textCoinBonus, ready);
    setActive(coinBonusBg, ready);
    if (ready)
        if (auto* hotels = HotelDataController::Required("SelectHotelElement"))
            setText(textCoinBonus, "+" + std::to_string(static_cast<int>(hotels->coinBonus)) + " coins");
}

void SelectHotelElement::SetStateButtonBonus() {
    const bool ready = secondsLeft() <= 0;
    showBonusReady(ready);
    // Init can run again during a countdown, so a routine that is still running is kept rather
    // than doubled.
    if (!ready && !countDown_.running()) countDown_ = startRoutine(CountDownBonus());
}

// The remaining time is asked for anew each frame instead of being counted down locally, so a
// changed start time shows at once. When it reaches 0 the button is enabled again.
engine::Routine SelectHotelElement::CountDownBonus() {
    for (double s = secondsLeft(); s > 0; s = secondsLeft()) {
        setText(textTime, CountDownText(s, CountDownFormat::Clock));
        co_await engine::nextFrame();
    }
    showBonusReady(true);
}

void SelectHotelElement::OnClickBonusCoin() {
    auto* hotels = HotelDataController::Required("SelectHotelElement");
    auto* data = DataController::Required("SelectHotelElement");
    // One collection per countdown, whatever reaches the button.
    if (!hotels || !data || !data->HasGameData() || !IsReady() || secondsLeft() > 0) return;
    if (auto* button = coinBonusBtn.get()) button->setInteractable(false);
    setActive(coinBonusBg, false);
    // The new start time is stored and saved before the coins are added, so a further click finds
    // the countdown running and is turned away by the check above.
    hotels->SetTimeStartCountDownBonus(hotelId, Utils::Now());
    engine::Prefs::get().save();
    setActive(textTime, true);
    setActive(textCoinBonus, false);
    // Any earlier routine is stopped first, so only one writes to the time label and countDown_
    // refers to the live one.
    if (countDown_.running()) stopRoutine(countDown_);
    countDown_ = startRoutine(CountDownBonus());
    const int coins = static_cast<int>(hotels->coinBonus);
    if (auto* bar = CurrencyState::TryInstance()) {
        // The coins fly from the bonus label, or from the tile itself when there is no label.
        auto* label = textCoinBonus.get();
        bar->IncreaseCoinEffect(label ? label->gameObject().position() : gameObject().position(), coins);
    }
    Wallet(*data).Add(Currency::Coin, coins, nullptr);
}

// ---- the tap on the tile

void SelectHotelElement::OnClickChangeWorld() {
    if (!IsReady()) {
        setText(textInfo, LockedInfo());
        setActive(infoPanel, true);
        // A repeated tap restarts the timer, so the bubble stays up for the full kInfoSeconds
        // after the last tap.
        if (info_.running()) stopRoutine(info_);
        info_ = startRoutine(hideInfoLater());
    }
    if (auto* map = selectHotelState.get()) map->OnClickChangeWorld(hotelId);
}

// The info of a hotel not open yet; {0} and {1} name the level and the hotel that open it.
std::string SelectHotelElement::LockedInfo() const {
    const auto key = "info_hotel_" + std::to_string(hotelId);
    auto& loc = engine::Localization::get();
    // A hotel without an info text gives an empty string.
    if (!loc.hasKey(key)) return {};
    std::string text = loc.text(key);
    auto* hotels = HotelDataController::Required("SelectHotelElement");
    // The values come from the hotel before this one: the text of hotel 3 gets the requirement and
    // name of hotel 2.
    if (const auto* previous = hotels ? hotels->GetHotelDataById(hotelId - 1) : nullptr) {
        Utils::ReplaceAll(text, "{0}", std::to_string(previous->requirement));
        Utils::ReplaceAll(text, "{1}", previous->hotelName);
    }
    return text;
}

// The wait runs on real time, so the bubble also closes while the game's time is paused.
engine::Routine SelectHotelElement::hideInfoLater() {
    co_await engine::waitRealtime(kInfoSeconds);
    CloseInfo();
}

void SelectHotelElement::CloseInfo() { setActive(infoPanel, false); }

}  // namespace game
