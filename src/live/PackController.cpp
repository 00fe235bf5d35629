/*
 * Builds a pack popup from a template and runs it until it is closed. Open creates the object and
 * its labels, and start then picks the countdowns by which labels exist: stock popups last until
 * midnight, others with a countdown last for the pack's lifetime. The close button and both
 * countdowns end in ClosePanel, which acts once. Stamps and the remaining stock live in the
 * preferences, so they carry over to the next opening.
 */
#include "live/PackController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/CountDownText.h"
#include "data/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "live/IAPPackController.h"
#include "live/LiveScreenHost.h"
#include "live/OfferWindow.h"
#include "live/ZubIAPButton.h"

namespace game {

namespace {

constexpr int kMinutesPerHour = 60;
constexpr double kSecondsPerDay = 86400;

engine::ui::Text& label(engine::GameObject& parent, const char* name, const std::string& text = {}) {
    return parent.createChild(name).addComponent<engine::ui::Text>(text);
}

// The stamp of tomorrow 00:00, local.
double nextMidnight() {
    auto today = Utils::LocalNow();
    today.hour = today.minute = today.second = today.millisecond = 0;
    return Utils::ConvertToUnixTime(today) + kSecondsPerDay;
}

}  // namespace

PackController& PackController::Open(const PackPopupTemplate& popup) {
    auto& engine = engine::Engine::current();
    // start() reads packId, the labels and buyButton, so they must be filled in before it runs.
    // The deferral lasts until this function returns. A caller that wants onBought connected must
    // likewise set it before start().
    engine::Engine::DeferAwake defer(engine);
    auto& object = PopupParentObject().createChild("PackPopup_" + popup.packId);
    object.addComponent<engine::Animator>();
    auto& self = object.addComponent<PackController>();
    self.packId = popup.packId;
    self.textTitleName = label(object, "Title", popup.title);
    if (popup.stock) self.countLeftText = label(object, "CountLeft");
    // A stock popup needs this label too, since its countdown to midnight is written there.
    if (popup.countDown || popup.stock) self.countDownText = label(object, "CountDown");
    auto& buy = object.createChild("BuyButton");
    buy.addComponent<engine::ui::Button>();
    auto& iap = buy.addComponent<ZubIAPButton>();
    iap.productId = popup.packId;
    iap.titleTextTMP = label(buy, "Name");
    iap.descriptionTextTMP = label(buy, "Description");
    iap.priceTextTMP = label(buy, "Price");
    self.buyButton = iap;
    engine::Weak<PackController> weak(self);
    object.createChild("CloseButton").addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* p = weak.get()) p->OnClickClose();
    });
    return self;
}

float PackController::NextStock(float stored, int lastMinute, int lastDay, int minute, int day, float f, float fNew) {
    float count = stored;
    int minutes = minute - lastMinute;
    // The clock going backwards within a day is treated like a new day. From minute 1400 to minute
    // 30 the difference is -1370, so the count restarts at full stock with 30 minutes to subtract.
    if (minutes < 0 || day != lastDay) {  // a new day began since the last update
        minutes = minute;
        count = kFullStock;
    }
    float drop = std::max(f * static_cast<float>(minutes), 0.0f);
    // Sold out means a refill: 3 left with a drop of 5 would give -2, so the count restarts from
    // full stock less fNew for each minute since midnight.
    if (count - drop < 0) {
        count = kFullStock;
        drop = fNew * static_cast<float>(minute);
    }
    return count - drop;
}

void PackController::Init(const std::string& title, const std::string& suffix) {
    if (auto* t = textTitleName.get()) t->setText(title);
    packIdSuffix = "_" + suffix;
}

void PackController::start() {
    auto& prefs = engine::Prefs::get();
    timeStamp = OfferWindow::ReadStamp(firstSpawnKey(), kUnset);
    // The first opening starts the lifetime; later openings read the same stamp and continue it.
    if (timeStamp == kUnset) {
        timeStamp = OfferWindow::StampNow();
        prefs.setFloat(firstSpawnKey(), timeStamp);
        prefs.save();
    }
    auto* catalogue = IAPPackController::Required("PackController");
    const Pack* pack = catalogue ? catalogue->GetPackById(packId) : nullptr;
    // A pack not found in the catalogue gets lifetime 0, so a lifetime countdown closes the popup
    // on its first pass.
    packLifeTime = pack ? pack->lifeTime : 0;
    // The stock label decides first, so a template with both stock and countDown follows midnight
    // and ignores the lifetime. With neither label nothing closes the popup by itself.
    if (countLeftText.get()) {
        startRoutine(stockCounter());
        startRoutine(midnightCountDown());
    } else if (countDownText.get()) {
        startRoutine(lifetimeCountDown());
    }
    // Saved to the host's stack here and undone by ReturnBarState in ClosePanel, so the two must
    // stay paired.
    if (auto* host = LiveScreenHost::Find()) host->ChangeBarState(kBarState, true);
    if (auto* button = buyButton.get(); button && onBought) boughtListener_ = button->ConnectPurchaseCompleteListener(onBought);
}

engine::Routine PackController::lifetimeCountDown() {
    while (true) {
        // The sum is made in double to add no further float rounding. A lifetime of 3600 from
        // stamp 1000 leaves 600 at 4000.
        const double remaining = static_cast<double>(packLifeTime) + timeStamp - Utils::Now();
        if (remaining <= 0) {
            ClosePanel();
            co_return;
        }
        if (auto* t = countDownText.get()) t->setText(CountDownText(remaining, CountDownFormat::Clock));
        co_await engine::waitRealtime(1);
    }
}

// The target is computed once: worked out afresh on each pass it would move to the next day at
// midnight and the popup would not close.
engine::Routine PackController::midnightCountDown() {
    const double midnight = nextMidnight();  // the midnight after the opening, not the one after each tick
    while (true) {
        const double remaining = midnight - Utils::Now();
        if (remaining <= 0) {
            ClosePanel();
            co_return;
        }
        if (auto* t = countDownText.get()) t->setText(CountDownText(remaining, CountDownFormat::Clock));
        co_await engine::waitRealtime(1);
    }
}

float PackController::drawRate() { return std::uniform_real_distribution<float>(kDropMin, kDropMax)(random_); }

engine::Routine PackController::stockCounter() {
    const std::string prefix = engine::Localization::get().text("number_for_sale", "Number for sale");
    while (true) {
        auto& prefs = engine::Prefs::get();
        const auto now = Utils::LocalNow();
        const int minute = now.hour * kMinutesPerHour + now.minute;
        const float f = drawRate(), fNew = drawRate();
        // The stock keys carry no pack id, so stock popups share one count. With nothing stored,
        // the defaults are full stock, minute 0 and today, so a first opening at 10:00 already
        // subtracts 600 minutes of sales.
        const float stock = NextStock(prefs.getFloat(kStockKey, kFullStock), prefs.getInt(kStockMinuteKey, 0),
                                      prefs.getInt(kStockDayKey, now.dayOfYear), minute, now.dayOfYear, f, fNew);
        // Rounded down for display only; the fraction is stored so that small drops add up between
        // passes.
        if (auto* t = countLeftText.get()) t->setText(prefix + ": " + std::to_string(static_cast<int>(std::floor(stock))));
        // The minute and day are stored together with the new count, otherwise the next pass would
        // subtract the same minutes again.
        prefs.setInt(kStockMinuteKey, minute);
        prefs.setInt(kStockDayKey, now.dayOfYear);
        prefs.setFloat(kStockKey, stock);
        prefs.save();
        co_await engine::waitRealtime(kStockPeriod);
    }
}

void PackController::OnClickClose() { ClosePanel(); }

void PackController::ClosePanel() {
    // The object stays alive for kCloseDelay after closing, so a second click or a countdown
    // running out in that time must not return the bar or call onClose again.
    if (hasClose) return;
    hasClose = true;
    // The bar is restored before onClose, so a popup opened from that callback puts its own state
    // on top of the restored one.
    if (auto* host = LiveScreenHost::Find()) host->ReturnBarState();
    if (onClose) onClose();
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasState("Disappear"))
        animator->play("Disappear");
    // The delay leaves time for the "Disappear" animation when the animator has that state.
    engine::Engine::current().destroy(gameObject(), kCloseDelay);
}

}  // namespace game
