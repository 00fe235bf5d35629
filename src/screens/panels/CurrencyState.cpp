/*
 * Switches the currency bar between sets of panels and keeps its labels, energy timer and reward
 * effects in step with the loaded player record. A pushed state is applied after a short delay,
 * once the panels then showing have been recorded on stateQueue; returning pops that record and
 * applies it at once. While the bar is enabled, data-change messages refresh the coin and gem
 * labels, and a repeating pass updates hearts. The effects only animate pieces and labels, while
 * spending goes through the wallet, which gets the bar as its view.
 */
#include "screens/panels/CurrencyState.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/tables/SpinDataController.h"
#include "data/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/shop/RefillEnergyState.h"
#include "screens/ScreenMachines.h"

namespace game {

namespace {

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Minutes are not split into hours: 125 gives "02:05" and 7200 gives "120:00".
std::string minutesSeconds(int seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

// False also when the table or the current level is missing, or when the level belongs to another
// hotel. For (1, 8), level 7 of hotel 1 gives true, while level 3 of hotel 2 gives false.
bool currentLevelBelow(int hotel, int id) {
    auto* levels = LevelDataController::Required("CurrencyState");
    if (!levels || !levels->currentLevel) return false;
    return levels->currentLevel->chapter == hotel && levels->currentLevel->id < id;
}

engine::Fsm* machineNamed(const char* name) {
    auto* object = engine::Engine::current().find(name);
    return object ? object->getComponent<engine::Fsm>() : nullptr;
}

}  // namespace

CurrencyState& CurrencyState::Build(engine::GameObject& bar) {
    auto label = [](engine::GameObject& parent, const char* name) -> engine::ui::Text& {
        return parent.createChild(name).addComponent<engine::ui::Text>();
    };
    auto& top = bar.createChild("TopPanel");
    top.addComponent<engine::Animator>().addState(kTopAnim, 0.3);
    auto& gem = bar.createChild("GemPanel");
    auto& coin = bar.createChild("CoinPanel");
    auto& energy = bar.createChild("EnergyPanel");
    auto& blank = bar.createChild("BlankBlock");
    // Starts before the component is added, so the scope covers the assignment of every reference
    // below.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = bar.addComponent<CurrencyState>();
    self.topPanel = top;
    self.gemPanel = gem;
    self.coinPanel = coin;
    self.energyPanel = energy;
    self.blankBlock = blank;
    self.gemCount = label(gem, "GemCount");
    self.gemIcon = gem.createChild("GemIcon");
    self.plusIcon = gem.createChild("PlusIcon");
    self.gemAddImage = gem.createChild("GemAddImage");
    self.coinCount = label(coin, "CoinCount");
    self.coinIcon = coin.createChild("CoinIcon");
    self.heartCount = label(energy, "HeartCount");
    self.heartCountDown = label(energy, "HeartCountDown");
    self.heartIcon = energy.createChild("HeartIcon");
    self.unlimitedHeartIcon = energy.createChild("UnlimitedHeartIcon");
    auto& buy = energy.createChild("BuyEnergyBtn");
    self.buyEnergyBtn = buy;
    engine::Weak<CurrencyState> weak(self);
    buy.addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* s = weak.get()) s->OnClickBuyEnergy();
    });
    auto& shop = bar.createChild("ShopBtn");
    shop.addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* s = weak.get()) s->OnClickShop();
    });
    self.shopNoti = shop.createChild("ShopNoti");
    auto& vip = bar.createChild("PopUpVipMember");
    vip.setActive(false);
    self.popUpVipMember = vip;
    return self;
}

// ---- lifecycle ----

void CurrencyState::onRegistered() {
    sub_ = machineNamed(screens::kSubMachine);
    sub2_ = machineNamed(screens::kSub2Machine);
    for (auto* panel : {&gemPanel, &coinPanel, &energyPanel, &blankBlock}) setVisible(*panel, false);
    // The bottom entry of the stack. "Empty" contains none of the names apply() looks for, so
    // returning to it hides all four panels.
    stateQueue.push_back("Empty");
    if (currentLevelBelow(1, 8)) setVisible(gemAddImage, false);
}

void CurrencyState::onEnable() {
    // Without the unlimited-heart icon the tick never starts, so neither the heart labels nor the
    // replenishment run from here.
    if (unlimitedHeartIcon.exists()) startRoutine(replenishEnergy());
    UpdateStatus();
    if (auto* bus = MessageManager::TryInstance()) messages_.Add(*bus, ZubMessageType::OnDataChange, *this);
    SetNotiShop();
}

void CurrencyState::onDisable() {
    messages_.Clear();
}

engine::Fsm* CurrencyState::SubStateMachine() {
    // Looks again when the machine was absent at registration or has since been destroyed.
    if (!sub_) sub_ = machineNamed(screens::kSubMachine);
    return sub_.get();
}

engine::Fsm* CurrencyState::Sub2StateMachine() {
    if (!sub2_) sub2_ = machineNamed(screens::kSub2Machine);
    return sub2_.get();
}

// ---- bar states ----

void CurrencyState::ChangeState(const std::string& state, bool saveToStack) {
    if (auto* top = topPanel.get()) {
        // Switching off and on gives the panel a fresh activation on each call, even when it
        // already shows.
        top->setActive(false);
        top->setActive(true);
        if (auto* animator = top->getComponent<engine::Animator>(); animator && animator->hasState(kTopAnim))
            animator->play(kTopAnim);
    }
    if (!saveToStack) {
        apply(state);
        return;
    }
    // What shows is recorded and replaced together, 20 ms later.
    std::erase_if(pending_, [](const engine::Task<void>& t) { return t.done(); });
    // The task is kept in a member so that it outlives this call; finished ones are dropped just
    // above.
    pending_.push_back(pushLater(state));
}

engine::Task<void> CurrencyState::pushLater(std::string state) {
    engine::Weak<CurrencyState> self(this);
    co_await engine::delay(kPushDelayMs);
    if (auto* bar = self.get()) {
        // The record has to be taken before apply() changes the panels. With gems showing, a push
        // of "CoinState" stores "Gem" and then shows only coins, and the later return brings the
        // gems back.
        bar->stateQueue.push_back(bar->ActiveStates());
        bar->apply(state);
    }
}

// Matches by substring, so one name can show several panels: "GemCoin" shows both, and a name with
// no match hides everything.
void CurrencyState::apply(const std::string& state) {
    setVisible(gemPanel, contains(state, "Gem"));
    setVisible(coinPanel, contains(state, "Coin"));
    setVisible(energyPanel, contains(state, "Energy"));
    setVisible(blankBlock, contains(state, "Blank"));
    // The blank block does not count as the bar showing, so a state with only "Blank" reports
    // false.
    if (lobbyListener_)
        lobbyListener_(contains(state, "Gem") || contains(state, "Coin") || contains(state, "Energy"));
}

void CurrencyState::ReturnToPreviousState() {
    if (stateQueue.empty()) {
        engine::logWarning("CurrencyState: no previous bar state to return to");
        return;
    }
    // Taken out before pop_back destroys the entry. The return passes false for saveToStack, so it
    // does not push a record of its own.
    std::string previous = std::move(stateQueue.back());
    stateQueue.pop_back();
    ChangeState(previous, false);
}

// The result can be fed back to apply(). The blank block is left out of it, so returning to a
// recorded state hides that block.
std::string CurrencyState::ActiveStates() const {
    std::string out;
    auto shown = [](const engine::Weak<engine::GameObject>& o) { return o && o->activeSelf(); };
    if (shown(gemPanel)) out += "Gem";
    if (shown(coinPanel)) out += "Coin";
    if (shown(energyPanel)) out += "Energy";
    return out.empty() ? "Empty" : out;
}

void CurrencyState::UpdateStatus() {
    auto* data = DataController::Loaded();
    if (!data) return;
    setLabel(gemCount, std::to_string(data->Gem()));
    setLabel(coinCount, std::to_string(data->Coin()));
}

void CurrencyState::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnDataChange) UpdateStatus();
}

void CurrencyState::SetNotiShop() {
    // The badge stays hidden through the levels of hotel 1 below 19; after that it shows while no
    // spin has been counted for the day.
    if (currentLevelBelow(1, 19)) {
        setVisible(shopNoti, false);
        return;
    }
    auto* spins = SpinDataController::TryInstance();
    setVisible(shopNoti, spins && spins->countSpinInDay() == 0);
}

void CurrencyState::OnClickBuyEnergy() {
    auto* data = DataController::Loaded();
    // Refilling opens only with four hearts or fewer and no unlimited time running.
    if (!data || data->Heart() > 4 || data->UnlimitedHeartDuration() > 0) return;
    if (auto* sub = SubStateMachine()) sub->switchState(screens::RefillEnergyState);
}

void CurrencyState::OnClickShop() {
    if (auto* sub2 = Sub2StateMachine()) sub2->switchState(screens::ShopPanel);
}

// ---- energy tick ----

engine::Routine CurrencyState::replenishEnergy() {
    // Puts the first pass on a later frame, after the rest of onEnable has run.
    co_await engine::nextFrame();
    while (true) {
        replenishPass();
        co_await engine::waitRealtime(1.0);
    }
}

void CurrencyState::replenishPass() {
    // Reads the live record each pass: the record may have been replaced since the tick started.
    auto* data = DataController::Loaded();
    if (!data) return;
    auto& record = data->gameData();
    const double now = Utils::Now();
    const double interval = DataController::HEART_REPLENISH_TIME;
    double a = now - record.heartTimeStamp;
    // A stamp further ahead of the clock than one interval restarts the wait from now; a smaller
    // lead is kept. With an interval of 300 s, a = -400 resets the stamp, while a = -100 leaves it
    // and the countdown reads 06:40.
    if (a < -interval) {
        record.heartTimeStamp = now;
        a = 0;
    } else if (a > interval) {
        // Adds at most one heart per pass. `a` is not recomputed, so if the hearts are still below
        // the maximum, this pass shows 00:00 through the clamp below.
        data->SetHeart(data->Heart() + 1);
    }
    setLabel(heartCount, std::to_string(data->Heart()));
    int unlimited = data->UnlimitedHeartDuration();
    setVisible(unlimitedHeartIcon, unlimited > 0);
    if (unlimited > 0) {
        // One unit goes per pass, and passes are a second apart, so the duration counts in
        // seconds. Unlimited time takes precedence over the ordinary countdown and hides the buy
        // button.
        data->SetUnlimitedHeartDuration(unlimited - 1);
        setLabel(heartCountDown, minutesSeconds(data->UnlimitedHeartDuration()));
        setVisible(buyEnergyBtn, false);
    } else if (data->Heart() < DataController::MAX_ENERGY) {
        // The cast drops the fraction, so 59.8 s left shows as 00:59.
        int s = std::max(0, static_cast<int>(interval - a));
        setLabel(heartCountDown, minutesSeconds(s));
        // The button is hidden while a refill screen is found, so it is not offered on top of that
        // screen.
        setVisible(buyEnergyBtn, engine::Engine::current().findObjectOfType<RefillEnergyState>() == nullptr);
    } else {
        setLabel(heartCountDown, engine::Localization::get().text("txt_Max", "MAX"));
        setVisible(buyEnergyBtn, false);
    }
}

// ---- effects ----

float CurrencyState::scatter() { return std::uniform_real_distribution<float>(-1.5f, 1.5f)(random_); }

// Animates the text alone and leaves the record untouched. It also counts down when `to` is below
// `from`. Values are rounded, so 124.6 shows as 125.
void CurrencyState::countUp(const engine::Weak<engine::ui::Text>& label, int from, int to, double delay) {
    auto* text = label.get();
    if (!text) return;
    engine::Weak<engine::ui::Text> target(text);
    auto tween = engine::Tweens::get().value(static_cast<float>(from), static_cast<float>(to), 1.0, [target](float v) {
        if (auto* t = target.get()) t->setText(std::to_string(static_cast<int>(std::lround(v))));
    });
    tween->setDelay(delay).bindTo(*text);
}

void CurrencyState::land(engine::GameObject& piece, const engine::Vec3& at, const std::string& clip, double burstLife) {
    auto& engine = engine::Engine::current();
    engine.destroy(piece);
    if (engine.hasPrefab(coinAddEffect)) {
        auto& burst = engine.instantiate(coinAddEffect);
        burst.setPosition({at.x, at.y, at.z - 0.01f});
        if (burstLife > 0) engine.destroy(burst, burstLife);
    }
    if (!clip.empty())
        if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(clip);
}

void CurrencyState::fly(const engine::Vec3& position, const Flight& flight) {
    auto& engine = engine::Engine::current();
    auto* icon = flight.icon.get();
    // Without the icon or the prefab no piece flies, but the callers still run their label count.
    if (!icon || !engine.hasPrefab(flight.prefab)) return;
    engine::Weak<CurrencyState> self(this);
    for (int i = 0; i < flight.pieces; ++i) {
        auto& piece = engine.instantiate(flight.prefab);
        piece.setPosition({position.x, position.y, position.z - 0.1f});
        // Both legs of a piece last this long, the second delayed by the length of the first.
        // Piece 0 takes 0.5 s per leg and lands at 1.0 s; piece 4 takes 0.74 s per leg and lands
        // at 1.48 s.
        double duration = 0.5 + 0.06 * i;
        engine::Vec3 spread{position.x + scatter(), position.y + scatter(), position.z - 0.1f};
        engine::Tweens::get().move(piece, spread, duration)->setEase(engine::Ease::OutCubic).setUnscaled(flight.scatterInRealTime);
        engine::Weak<engine::GameObject> weakPiece(piece);
        // The target is fixed at launch; pieces do not follow an icon that moves afterwards.
        engine::Vec3 target = icon->position();
        std::string clip = flight.landingClip;
        double life = flight.burstLife;
        engine::Tweens::get()
            .move(piece, target, duration)
            ->setEase(engine::Ease::InOutQuad)
            .setDelay(duration)
            .setUnscaled(flight.landInRealTime)
            .onComplete([self, weakPiece, target, clip, life] {
                // Either the piece or the bar may be destroyed during the flight, so both are
                // checked before landing.
                if (auto* p = weakPiece.get(); p && self) self->land(*p, target, clip, life);
            });
    }
}

void CurrencyState::IncreaseCoinEffect(const engine::Vec3& position, int totalCoin) {
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(rewardClip);
    // Five pieces fly whatever the amount. The values follow the field order of Flight, so the two
    // flags put the scatter and then the landing on real time.
    fly(position, {coinProp, 5, coinIcon, true, true, increaseResourceClip, 2});
    // Starts from the stored amount, which must not include the reward yet: 100 stored and 50 won
    // counts from 100 to 150. The 1 s delay matches the landing of the first piece.
    if (auto* data = DataController::Loaded()) countUp(coinCount, data->Coin(), data->Coin() + totalCoin, 1);
}

void CurrencyState::IncreaseCoinCurveEffect(const engine::Vec3& position, int totalCoin, int splitNumber,
                                            engine::SplinePath path) {
    auto& engine = engine::Engine::current();
    auto* icon = coinIcon.get();
    // An empty path has no last point to replace below, and a split of 0 would leave nothing to
    // launch.
    if (icon && engine.hasPrefab(coinProp) && !path.empty() && splitNumber > 0) {
        auto points = path.points();
        // The caller's curve gives the shape, but its last point is swapped for the icon's
        // position so that the pieces end on the bar.
        points.back() = icon->position();
        engine::SplinePath toIcon(points);
        engine::Weak<CurrencyState> self(this);
        engine::Vec3 target = icon->position();
        for (int i = 0; i < splitNumber; ++i) {
            auto& piece = engine.instantiate(coinProp);
            piece.setPosition({position.x, position.y, position.z - 0.1f});
            engine::Weak<engine::GameObject> weakPiece(piece);
            std::string clip = increaseResourceClip;
            // Launches are spread over less than a second: with four pieces they start at 0, 0.25,
            // 0.5 and 0.75 s and land between 1 and 1.75 s. The cast matters, as integer division
            // would make every delay 0.
            engine::Tweens::get()
                .path(piece, toIcon, 1.0)
                ->setEase(engine::Ease::InOutCubic)
                .setDelay(static_cast<double>(i) / splitNumber)
                .setUnscaled(true)
                .onComplete([self, weakPiece, target, clip] {
                    if (auto* p = weakPiece.get(); p && self) self->land(*p, target, clip, 1);
                });
        }
    }
    if (auto* data = DataController::Loaded()) countUp(coinCount, data->Coin(), data->Coin() + totalCoin, 1);
}

void CurrencyState::IncreaseGemEffect(const engine::Vec3& position, int amount) {
    // The pieces are capped at five while the label counts the full amount: 12 gems send 5 pieces
    // and add 12 to the label.
    if (amount > 0) fly(position, {gemProp, std::min(amount, 5), gemIcon, false, true, "", 2});
    if (auto* data = DataController::Loaded()) countUp(gemCount, data->Gem(), data->Gem() + amount, 1);
}

void CurrencyState::IncreaseHeartEffect(const engine::Vec3& position, int amount) {
    // One piece per heart, with no cap, and both legs run on game time.
    if (amount > 0) fly(position, {heartProp, amount, heartIcon, false, false, "", 2});
    if (auto* data = DataController::Loaded()) countUp(heartCount, data->Heart(), data->Heart() + amount, 1);
}

void CurrencyState::UnlimitedHeartEffect(const engine::Vec3& position) {
    auto& engine = engine::Engine::current();
    auto* icon = heartIcon.get();
    if (!icon || !engine.hasPrefab(heartUnlimitedProp)) return;
    engine::Weak<CurrencyState> self(this);
    engine::Vec3 target = icon->position();
    // Ten pieces spread for 0.25 s and then fly in, each 0.06 s slower than the one before: the
    // first lands at 0.5 s, the last at 1.04 s. They land without a sound, and no label is
    // counted.
    for (int i = 0; i < 10; ++i) {
        auto& piece = engine.instantiate(heartUnlimitedProp);
        piece.setPosition({position.x, position.y, position.z - 0.1f});
        engine::Vec3 spread{position.x + scatter(), position.y + scatter(), position.z - 0.1f};
        engine::Tweens::get().move(piece, spread, 0.25)->setEase(engine::Ease::InQuad);
        engine::Weak<engine::GameObject> weakPiece(piece);
        engine::Tweens::get()
            .move(piece, target, 0.25 + 0.06 * i)
            ->setEase(engine::Ease::InQuad)
            .setDelay(0.25)
            .onComplete([self, weakPiece, target] {
                if (auto* p = weakPiece.get(); p && self) self->land(*p, target, "", 0);
            });
    }
}

void CurrencyState::DecreaseCoinWithEffect(int amount) {
    // The bar goes along as the WalletView, whose ShowSpent animates the label. Without a loaded
    // wallet nothing is spent or shown.
    if (auto wallet = Wallet::Loaded()) wallet->Take(Currency::Coin, amount, nullptr, this);
}

void CurrencyState::DecreaseGemWithEffect(int amount) {
    if (auto wallet = Wallet::Loaded()) wallet->Take(Currency::Gem, amount, nullptr, this);
}

void CurrencyState::ShowSpent(Currency currency, int before, int after) {
    // Any currency other than Coin lands on the gem label. The count starts without delay, as no
    // pieces have to arrive first.
    countUp(currency == Currency::Coin ? coinCount : gemCount, before, after, 0);
}

// ---- helpers ----

void CurrencyState::setLabel(const engine::Weak<engine::ui::Text>& label, const std::string& text) {
    // Skips unchanged text, since the energy tick calls this every second with mostly the same
    // values.
    if (auto* t = label.get(); t && t->text() != text) t->setText(text);
}

void CurrencyState::setVisible(const engine::Weak<engine::GameObject>& object, bool visible) {
    // Acts only on a real change, so repeated calls from the tick do not activate or deactivate an
    // object again.
    if (auto* o = object.get(); o && o->activeSelf() != visible) o->setActive(visible);
}

}  // namespace game
