/*
 * Draws a prize sector by weight, turns the wheel to it and hands the prize to the reward panel.
 * The outcome is fixed in TurnWheel, before anything moves: it draws the sector, records the
 * grant, counts the spin, takes the coins and sets the angles. From then on update only animates,
 * and at the end of the turn it calls GiveAwardByAngle, which reads the same indexAngle.
 * _isStarted marks a turn in progress and blocks further spins and closing, while curCoin holds
 * the price of the next spin.
 */
#include "screens/shop/LuckyWheel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/tables/SpinDataController.h"
#include "data/tables/TableSource.h"
#include "data/Utils.h"
#include "data/Wallet.h"
#include "engine/anim/Animator.h"
#include "engine/device/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/util/JsonNumber.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/firebase/Analytics.h"
#include "screens/shop/LuckyWheelElement.h"
#include "screens/shop/NoCoinPanel.h"
#include "screens/PanelLayer.h"
#include "screens/panels/RewardPanel.h"
#include "screens/shop/ShopPanelState.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {
constexpr const char* kLog = "LuckyWheel: ";
constexpr int kSecondsPerMinute = 60;
constexpr int kEaseA = 6, kEaseB = 15, kEaseC = 10;
constexpr float kFullTurn = 360;

// Returns the button's object so that the caller can hang more children on it, as Build does with
// the price.
engine::GameObject& addButton(engine::GameObject& parent, const char* name, const char* label, std::function<void()> fn) {
    auto& o = parent.createChild(name);
    o.createChild("Label").addComponent<engine::ui::Text>(label);
    o.addComponent<engine::ui::Button>().addClickListener(std::move(fn));
    return o;
}

int spinsToday() {
    auto* spin = SpinDataController::Required("LuckyWheel");
    return spin ? spin->countSpinInDay() : 0;
}

// Events from test devices are dropped here, so callers need no check of their own.
void logWheel(std::vector<platform::AnalyticsParameter> parameters) {
    if (FirebaseServiceController::IsTestDevice()) return;
    platform::Analytics::get().logEvent("lucky_wheel", std::move(parameters));
}

void setActive(const engine::Weak<engine::GameObject>& o, bool active) {
    if (auto* object = o.get()) object->setActive(active);
}

void setInteractable(const engine::Weak<engine::GameObject>& o, bool interactable) {
    if (auto* object = o.get())
        if (auto* button = object->getComponent<engine::ui::Button>()) button->setInteractable(interactable);
}
}  // namespace

// Walks the running sum of weights times 10 and takes the first sector whose sum exceeds r. With
// weights 20, 5, 15 the sums are 200, 250 and 400, so r = 230 lands in sector 1. Weights past the
// tenth are ignored.
int LuckyWheel::IndexOf(int r, const std::vector<int>& odds) {
    long long sum = 0;  // the weights of a table may be as large as int holds
    for (size_t i = 0; i < odds.size() && i < static_cast<size_t>(kSectors); ++i) {
        sum += static_cast<long long>(odds[i]) * kOddsScale;
        if (r < sum) return static_cast<int>(i);
    }
    return 0;
}

// The first paid spin costs 200 and each later one doubles: after 4 spins the loop runs three
// times and gives 1600. The 64-bit price can pass INT_MAX by one doubling without overflow before
// it is cut back.
int LuckyWheel::PriceAfter(int spins) {
    if (spins <= 0) return 0;
    long long price = coinDefault;
    for (int i = 1; i < spins && price < INT_MAX; ++i) price *= 2;  // held at the largest coin count
    return static_cast<int>(std::min<long long>(price, INT_MAX));
}

// Computes 6s^5 - 15s^4 + 10s^3 for s = t / 4, which starts and ends with zero speed. One second
// in gives about 0.10, two seconds 0.5 and four seconds 1.
float LuckyWheel::Eased(float t) {
    const float s = t / kSpinSeconds;
    return std::clamp(s * s * s * (s * (kEaseA * s - kEaseB) + kEaseC), 0.0f, 1.0f);
}

// The first kind present wins, in the order gems, coins, heart time, item, so a mixed pack reports
// one kind. Heart time is reported in minutes: 1800 becomes 30.
std::pair<std::string, int> LuckyWheel::RewardKind(const Pack& pack) {
    if (pack.gem > 0) return {"Gem", pack.gem};
    if (pack.coin > 0) return {"Coin", pack.coin};
    if (pack.unlimitedHeartTime > 0) return {"UnlimitedTime", pack.unlimitedHeartTime / kSecondsPerMinute};
    if (!pack.items.empty() && !pack.amounts.empty()) {
        static const char* const kinds[] = {"booster_speed", "booster_time", "booster_x2gold", "booster_hat", "booster_candy"};
        // The millions part of the item id selects the booster: 3000012 gives slot 3,
        // booster_x2gold. Other slots fall through to the empty kind.
        const int slot = pack.items[0] / 1000000;
        if (slot >= 1 && slot <= 5) return {kinds[slot - 1], pack.amounts[0]};
    }
    return {"", 1};
}

std::vector<int> LuckyWheel::ReadOdds() {
    std::vector<int> odds{20, 5, 15, 6, 15, 20, 2, 10, 2, 5};
    auto text = TableSource::Fetch([] { return FirebaseServiceController::Instance().GetLuckyWheelRatios(); }, kRatioKey);
    TableSource::ParseWithFallback("LuckyWheel", text, kRatioKey, [&odds](const std::string& t) {
        std::vector<int> ratio;
        engine::JsonNumber::getTo(nlohmann::json::parse(t).at("ratio"), ratio, "a lucky wheel weight");
        if (ratio.empty()) throw std::runtime_error("no odds");
        // Assigned last, so a text that fails to parse or holds no weights leaves the defaults in
        // place. These add up to 100 and so cover the whole draw range of 0 to 999.
        odds = std::move(ratio);
    });
    return odds;
}

LuckyWheel& LuckyWheel::Build(engine::GameObject& panel) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    panel.addComponent<engine::Animator>();
    panel.addComponent<engine::AudioSource>();
    auto& self = panel.addComponent<LuckyWheel>();
    engine::Weak<LuckyWheel> weak(self);
    auto& wheel = panel.createChild("Wheel");
    for (int i = 0; i < kSectors; ++i) LuckyWheelElement::Build(wheel.createChild("Sector" + std::to_string(i)));
    self.wheel = wheel;
    self.freeSpinButton = addButton(panel, "FreeSpinButton", "Free spin", [weak] { if (auto* w = weak.get()) w->btnFreeSpin_Onclick(); });
    auto& coin = addButton(panel, "CoinSpinButton", "Spin", [weak] { if (auto* w = weak.get()) w->btnCoinSpin_Onclick(); });
    self.priceText = coin.createChild("Price").addComponent<engine::ui::Text>();
    self.coinSpinButton = coin;
    auto& countDown = panel.createChild("CountDown");
    self.countDownText = countDown.addComponent<engine::ui::Text>();
    self.countDownObject = countDown;
    self.closeButton = addButton(panel, "CloseButton", "Close", [weak] { if (auto* w = weak.get()) w->OnClose(); });
    return self;
}

void LuckyWheel::awake() { ratioRandomAngle = ReadOdds(); }

// A wheel disabled in mid-turn keeps _isStarted and goes on turning once enabled, so the close
// button is not brought back during a turn.
void LuckyWheel::onEnable() {
    hiding_ = false;
    curCoin = PriceAfter(spinsToday());
    CheckShowButton();
    if (!_isStarted) setActive(closeButton, true);
}

void LuckyWheel::CheckShowButton() {
    const int spins = spinsToday();
    setActive(freeSpinButton, spins == 0);
    setActive(coinSpinButton, spins > 0);
    setActive(countDownObject, spins > 0);
    setInteractable(freeSpinButton, true);
    setInteractable(coinSpinButton, true);
    if (auto* text = priceText.get()) text->setText(std::to_string(curCoin) + " coins");
}

// The draw is uniform over 0..999, the range IndexOf expects. Without a controller r is 0.
int LuckyWheel::getIndexAngle() {
    auto* spin = SpinDataController::Required("LuckyWheel");
    std::uniform_int_distribution<int> draw(0, kDrawRange - 1);
    const int r = spin ? draw(spin->Random()) : 0;
    return IndexOf(r, ratioRandomAngle);
}

void LuckyWheel::btnFreeSpin_Onclick() {
    if (_isStarted || spinsToday() != 0) return;
    TurnWheel(false);
}

void LuckyWheel::btnCoinSpin_Onclick() {
    auto wallet = Wallet::Loaded();
    if (_isStarted || !wallet || spinsToday() == 0) return;
    // Copied because TurnWheel moves curCoin on to the next price, and the spend log needs the one
    // just charged.
    const int price = curCoin;
    if (wallet->CanPay(Currency::Coin, price)) {
        TurnWheel(true);
        Wallet::LogSpend(Currency::Coin, kSpendSource, price);
        return;
    }
    auto& parent = gameObject().parent() ? *gameObject().parent() : PanelLayer::Find().gameObject();
    auto& engine = engine::Engine::current();
    auto& dialog = engine.hasPrefab(noCoinPanelPrefab) ? engine.instantiate(noCoinPanelPrefab, &parent)
                                                       : parent.createChild(noCoinPanelPrefab);
    auto* panel = dialog.getComponent<NoCoinPanel>();
    if (!panel) panel = &NoCoinPanel::Build(dialog);
    engine::Weak<LuckyWheel> self(this);
    // The popup is given the shortfall: a price of 800 with 500 coins asks for 300. Its first
    // callback starts the paid turn unless one is already running; the other hides the wheel.
    panel->SetPopup(
        [self] {
            if (auto* w = self.get(); w && !w->_isStarted) w->TurnWheel(true);
        },
        price - wallet->Balance(Currency::Coin), kSpendSource,
        [self] {
            if (auto* w = self.get()) w->gameObject().setActive(false);
        },
        "ok", 0);
}

// Returns before changing anything if the controller or the game data is absent. The order below
// matters: the sector must be drawn before its grant is recorded, and the price read before
// curCoin is replaced.
void LuckyWheel::TurnWheel(bool paid) {
    auto* spin = SpinDataController::Required("LuckyWheel");
    auto* data = DataController::Required("LuckyWheel");
    if (!spin || !data || !data->HasGameData()) return;
    const int price = curCoin;
    indexAngle = getIndexAngle();
    // The prize is owed from here on: on the ledger before the spin is counted.
    const auto* packs = spin->spinPacks ? &spin->spinPacks->packs : nullptr;
    // A sector beyond the pack list records no grant; GiveAwardByAngle logs that case when the
    // wheel stops.
    if (packs && static_cast<size_t>(indexAngle) < packs->size())
        prizeTicket_ = RewardPanel::RecordGrant((*packs)[static_cast<size_t>(indexAngle)]);
    spin->SetCountSpinInDay(spin->countSpinInDay() + 1);
    engine::Prefs::get().save();
    setActive(closeButton, false);
    for (auto* b : {&freeSpinButton, &coinSpinButton}) {
        setInteractable(*b, false);
        setActive(*b, false);
    }
    if (auto* w = wheel.get()) w->transform().rotation = 0;
    _currentLerpRotationTime = 0;
    // Half a sector is added to stop in the middle of the prize: sector 3 gives -(108 + 18 +
    // 12600) = -12726, which is 35 full turns and 126 degrees.
    _finalAngle = -(kAngles[static_cast<size_t>(indexAngle)] + kHalfSector + kTurns);
    _isStarted = true;
    if (paid) {
        Wallet(*data).Take(Currency::Coin, price, nullptr);
        data->SaveData();
    }
    // The count was raised above, so this is already the next spin's price, ready when
    // CheckShowButton redraws the button.
    curCoin = PriceAfter(spin->countSpinInDay());
    refreshShop();
    if (auto* audio = AudioController::TryInstance(); audio && audio->SFX())
        if (auto* source = getComponent<engine::AudioSource>()) {
            source->setClip(spinClip);
            source->play();
        }
    if (paid) logWheel({{"wheel_action", std::string("paidspin")}, {"value", int64_t{price}}});
    else logWheel({{"wheel_action", std::string("freespin")}});
}

void LuckyWheel::update() {
    if (auto* o = countDownObject.get(); o && o->activeSelf())
        if (auto* text = countDownText.get(); text && SpinDataController::Required("LuckyWheel"))
            text->setText(Utils::FormatTimeSecond(static_cast<int>(SpinDataController::Instance().TimeCountDown())));
    if (!_isStarted) return;
    _currentLerpRotationTime += static_cast<float>(engine::Engine::current().clocks().unscaledDeltaTime);
    // Holding the time at 4 s makes the last frame land exactly on _finalAngle, however long that
    // frame was.
    if (_currentLerpRotationTime >= kSpinSeconds) _currentLerpRotationTime = kSpinSeconds;
    const float angle = _startAngle + (_finalAngle - _startAngle) * Eased(_currentLerpRotationTime);
    if (auto* w = wheel.get()) w->transform().rotation = angle;
    if (_currentLerpRotationTime < kSpinSeconds) return;
    _isStarted = false;
    // Keeps the same heading within one turn, -12726 becoming -126, so the next turn starts from
    // where this one stopped and the angle does not grow from spin to spin.
    _startAngle = std::fmod(_finalAngle, kFullTurn);
    GiveAwardByAngle();
    CheckShowButton();
}

// Takes the ticket out of prizeTicket_ as it reads it, so one turn's ticket cannot be passed on
// with the next prize.
void LuckyWheel::GiveAwardByAngle() {
    auto* spin = SpinDataController::Required("LuckyWheel");
    const auto* packs = spin && spin->spinPacks ? &spin->spinPacks->packs : nullptr;
    const long long ticket = std::exchange(prizeTicket_, 0);
    if (!packs || static_cast<size_t>(indexAngle) >= packs->size()) {
        engine::logError(std::string(kLog) + "no prize for sector " + std::to_string(indexAngle));
        // No reward panel will call back in this case, so the close button has to return here or
        // the player could not leave.
        setActive(closeButton, true);
        return;
    }
    const Pack pack = (*packs)[static_cast<size_t>(indexAngle)];
    engine::Weak<LuckyWheel> self(this);
    RewardPanel::Spawn(
        pack, false,
        [self, pack] {
            const auto [kind, amount] = RewardKind(pack);
            logWheel({{"wheel_action", std::string("spin_done")}, {"wheel_type", kind}, {"value", int64_t{amount}}});
            if (auto* w = self.get()) {
                w->CheckShowButton();
                setActive(w->closeButton, true);
            }
        },
        true, false, "default", kBoxLook, ticket);
}

// Ignored during a turn or while already hiding. hiding_ stays set until onEnable clears it, so
// repeated clicks start one hide routine.
void LuckyWheel::OnClose() {
    if (_isStarted || hiding_) return;
    hiding_ = true;
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasState(kHideClip)) animator->play(kHideClip);
    startRoutine(hideLater());
}

engine::Routine LuckyWheel::hideLater() {
    // Leaves 0.4 s of real time for the hide clip before the object is switched off.
    co_await engine::waitRealtime(kHideSeconds);
    gameObject().setActive(false);
}

// Called after the spin count has changed, so that shop panels redraw their spin button from the
// new count.
void LuckyWheel::refreshShop() {
    for (auto* shop : engine::Engine::current().findObjectsOfType<ShopPanelState>(true)) shop->SetStateBtnSpin();
}

}  // namespace game
