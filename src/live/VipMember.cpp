/*
 * Runs the membership panel from opening to purchase. Enabling it fills the skin's bonus labels,
 * picks the regular or the sale offer from the age of the stored sale stamp, and shows the
 * matching buy button. Both buttons report to BuyComplete, which unlocks the membership's
 * contents, shows the reward and saves. The chosen offer lives in typePack and pack, so
 * SetBtnInApp has to run before a purchase completes. Closing plays an animation first and
 * deactivates the panel after a short delay.
 */
#include "live/VipMember.h"

#include <cstdio>

#include "data/Constant.h"
#include "data/CountDownText.h"
#include "data/DataController.h"
#include "data/bus/MessageManager.h"
#include "data/tables/SkinDataController.h"
#include "data/Utils.h"
#include "data/tables/VipMemberData.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "live/IAPPackController.h"
#include "live/LiveScreenHost.h"
#include "live/ZubIAPButton.h"

namespace game {

namespace {

constexpr const char* kAppear = "VipmemberAppear";
constexpr const char* kDisappear = "VipmemberDisappear";

// The text around one stat, by its index in arrStat. closing holds the unit and ends the colour
// tag, so a first stat of 15 reads "+15% " in green, followed by the localized name for
// info_skin_1.
struct Bonus {
    const char* closing;
    const char* key;
    const char* fallback;
};
constexpr Bonus kBonuses[] = {{"% </color>", "info_skin_1", "movespeed"},
                              {"% </color>", "info_skin_2", "work time"},
                              {"% </color>", "info_skin_3", "coin bonus"},
                              {"s </color>", "info_skin_4", "green time bonus"}};

// Does nothing when there is no animator or it lacks the state, so a panel without animations
// still opens and closes.
void play(engine::GameObject& o, const char* state) {
    if (auto* animator = o.getComponentInChildren<engine::Animator>(); animator && animator->hasState(state)) animator->play(state);
}

// %g drops trailing zeros: 15.0 gives "15" and 0.5 gives "0.5".
std::string decimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The product id is set here, before the button starts, because ZubIAPButton::start reports an
// empty one. The Price label is filled by the button's own UpdateText.
engine::GameObject& buyButton(engine::GameObject& panel, const char* name, const char* product) {
    auto& o = panel.createChild(name);
    o.addComponent<engine::ui::Button>();
    auto& iap = o.addComponent<ZubIAPButton>();
    iap.productId = product;
    iap.priceTextTMP = o.createChild("Price").addComponent<engine::ui::Text>();
    return o;
}

}  // namespace

VipMember& VipMember::Build(engine::GameObject& panel) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    panel.setActive(false);
    panel.createChild("Animator").addComponent<engine::Animator>();
    auto& self = panel.addComponent<VipMember>();
    self.txtNameSkin = panel.createChild("NameSkin").addComponent<engine::ui::Text>();
    // The order matters: label i shows stat i and takes its wording from kBonuses[i].
    for (int i = 0; i < 4; ++i) self.TextInfo.emplace_back(panel.createChild("Info" + std::to_string(i + 1)).addComponent<engine::ui::Text>());
    self.ImageSale = panel.createChild("ImageSale");
    auto& frame = panel.createChild("ItemCountDownSaleOff");
    self.ItemCountDownSaleOff = frame;
    self.TextTime = frame.createChild("TextTime").addComponent<engine::ui::Text>();
    self.buttonBuy = buyButton(panel, "BuyButton", Constant::idPackVipmember);
    self.buttonBuySale = buyButton(panel, "BuySaleButton", Constant::idPackVipmemberSale);
    // The click handler holds the panel weakly, so a click that comes after the panel is gone does
    // nothing.
    engine::Weak<VipMember> weak(self);
    panel.createChild("CloseButton").addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* v = weak.get()) v->OnClickClose();
    });
    return self;
}

ZubIAPButton* VipMember::button(const engine::Weak<engine::GameObject>& object) const {
    auto* o = object.get();
    return o ? o->getComponent<ZubIAPButton>() : nullptr;
}

// Connects both buy buttons to BuyComplete. The connections are kept so that onDestroy can cut
// them.
void VipMember::start() {
    engine::Weak<VipMember> weak(this);
    int i = 0;
    for (auto* b : {button(buttonBuy), button(buttonBuySale)}) {
        if (b) {
            listeners_[i] = b->ConnectPurchaseCompleteListener([weak](const std::string& id) {
                if (auto* v = weak.get()) v->BuyComplete(id);
            });
            b->AddPurchaseFailedListener([](const std::string&, PurchaseFailureReason) {});
        }
        // Advances for a missing button too, so slot 0 stays with the regular button and slot 1
        // with the sale button.
        ++i;
    }
}

void VipMember::onDestroy() {
    for (auto& l : listeners_) l.disconnect();
}

// Clears the callback of the previous showing, so SetInSelectPlay has to be called after the panel
// is enabled or its callback is lost. Resetting closing_ makes the close button work again.
void VipMember::onEnable() {
    evtInSelectPlay = nullptr;
    closing_ = false;
    SetPanel();
}

// Stops the sale countdown with the other routines; the next enable starts it again through
// SetPanel and CheckSaleOff.
void VipMember::onDisable() {
    if (auto* holder = popupHolder.get()) engine::Engine::current().destroy(*holder);
    popupHolder = {};
    stopAllRoutines();
}

void VipMember::SetPanel() {
    play(gameObject(), kAppear);
    auto* data = DataController::Required("VipMember");
    if (data && data->HasGameData()) {
        const auto& bought = data->gameData().packsHaveBuy;
        engine::log("DataController.Instance.gameData.packsHaveBuy.Count: " + std::to_string(bought.size()));
        if (!bought.empty()) engine::log("DataController.Instance.gameData.packsHaveBuy[0]: " + bought[0]);
    }
    // All labels are hidden first, so those beyond the skin's stats stay hidden, as do all of them
    // when the skin data can't be read.
    for (auto& label : TextInfo)
        if (auto* t = label.get()) t->gameObject().setActive(false);
    auto& loc = engine::Localization::get();
    // Text keys count from 1 while indexSkin counts from 0: index 2 reads nameSkinCharacter_3.
    if (auto* t = txtNameSkin.get()) t->setText(loc.text("nameSkinCharacter_" + std::to_string(indexSkin + 1), "Valentine Uniform"));
    auto* skins = SkinDataController::Required("VipMember");
    if (skins && skins->skinData && indexSkin >= 0 && static_cast<size_t>(indexSkin) < skins->skinData->arrSkin.size()) {
        const auto& stats = skins->skinData->arrSkin[static_cast<size_t>(indexSkin)].arrStat;
        for (size_t i = 0; i < stats.size() && i < TextInfo.size(); ++i) {
            auto* t = TextInfo[i].get();
            if (!t) continue;
            // A stat of zero or less hides its label, though the text is still set.
            t->gameObject().setActive(stats[i] > 0);
            if (i < std::size(kBonuses))
                t->setText("<color=#00ff00ff>+" + decimal(stats[i]) + kBonuses[i].closing +
                           loc.text(kBonuses[i].key, kBonuses[i].fallback));
        }
    }
    CheckSaleOff();
}

// Picks the offer by the seconds since the stored stamp. With the default spans, an age of 100000
// is on sale with 72800 left, 200000 is regular price, and 604801 opens a new window. Safe to call
// again at any time for a fresh choice, as the countdown does when it runs out.
void VipMember::CheckSaleOff() {
    auto* sale = VipMemberData::Required("VipMember");
    const double now = Utils::Now();
    double start = sale ? sale->StartStamp() : 0;
    const double elapsed = now - start;
    if (elapsed > deltaTimeSale) {
        typePack = TypePack::SALE;
        if (sale) sale->CheckSaleOff(now);  // the same window for the panel and the icon
        // Reads the stamp back from the table, so the countdown follows what is stored there.
        // Without the table the window starts now.
        start = sale ? sale->StartStamp() : now;
    } else {
        typePack = elapsed < timeSaleOff ? TypePack::SALE : TypePack::DEFAULT;
    }
    // The old countdown goes before a new one starts, so that two routines don't write TextTime
    // with different starts.
    if (countdown_.running()) stopRoutine(countdown_);
    if (typePack == TypePack::SALE) countdown_ = startRoutine(saleCountDown(start));
    SetBtnInApp();
}

engine::Routine VipMember::saleCountDown(double start) {
    while (true) {
        // Worked out from the clock each frame instead of summed from frame times, so a long pause
        // can't make it drift.
        const double remaining = timeSaleOff - (Utils::Now() - start);
        if (remaining <= 0) {
            // At zero the age has reached timeSaleOff, which CheckSaleOff no longer counts as on
            // sale, so the panel changes to the regular price while open.
            CheckSaleOff();
            co_return;
        }
        if (auto* t = TextTime.get()) t->setText(CountDownText(remaining, CountDownFormat::DaysClock));
        co_await engine::nextFrame();
    }
}

// Shows one buy button and hides the other, with the sale picture and countdown following the sale
// button. It also copies the matching catalogue entry into pack, which BuyComplete hands to the
// reward panel; if the lookup fails, pack keeps its earlier value.
void VipMember::SetBtnInApp() {
    const bool sale = typePack == TypePack::SALE;
    for (auto* o : {ImageSale.get(), ItemCountDownSaleOff.get()})
        if (o) o->setActive(sale);
    if (auto* o = buttonBuySale.get()) o->setActive(sale);
    if (auto* o = buttonBuy.get()) o->setActive(!sale);
    auto* catalogue = IAPPackController::Required("VipMember");
    const Pack* p = catalogue ? catalogue->GetPackById(sale ? Constant::idPackVipmemberSale : Constant::idPackVipmember) : nullptr;
    if (p) pack = *p;
    else engine::logError("VipMember: the VIP product is not in the catalogue");
}

// Follows up a confirmed purchase from either button; the product id is not used. Without game
// data it returns before changing anything. Ownership of the outfit is read before the outfit is
// unlocked, since afterwards a first purchase would look like a repeat. A repeat skips the unlock
// and the reward panel and closes at once, but still sets the upgrade flag, the looks and the item
// stamps.
void VipMember::BuyComplete(const std::string&) {
    auto* data = DataController::Required("VipMember");
    if (!data || !data->HasGameData()) return;
    auto& record = data->gameData();
    auto* skins = SkinDataController::Required("VipMember");
    // A second purchase finds the membership owned: nothing of it is handed out twice.
    const bool member = skins && skins->CheckUnlockUseSkin(kVipOutfit);
    data->SetHaveUnlockInstantUpgrade(true);
    if (skins && !member) skins->UnlockUseSkin(kVipOutfit);
    for (auto* looks : {&record.skinsMaleUnlock, &record.skinsFemaleUnlock}) {
        // Grows a short list to two entries with zeros, so an empty list ends as 0, 1; a longer
        // list keeps its other entries.
        if (looks->size() <= static_cast<size_t>(kVipLook)) looks->resize(kVipLook + 1, 0);
        (*looks)[kVipLook] = 1;
    }
    if (skins) {
        skins->SetSkinMaleSelect(kVipLook);
        skins->SetSkinFemaleSelect(kVipLook);
    }
    engine::Weak<VipMember> self(this);
    auto onClose = [self] {
        auto* v = self.get();
        if (!v) return;
        // Copied before the panel is deactivated, because the callback may enable the panel again,
        // and onEnable clears the member while the callback is still running.
        auto after = v->evtInSelectPlay;
        v->gameObject().setActive(false);
        if (after) after();
    };
    // The buy action granted the pack; the panel only shows it.
    if (!member) {
        if (auto* catalogue = IAPPackController::Required("VipMember"))
            catalogue->ShowRewardPanel(pack, true, onClose, false, false, "default", kRewardLook);
    } else {
        onClose();
    }
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnBuyIAP));
    // Finishes upgrades that are under way: a stamp of 350 becomes 1.1, while 0 stays 0. Stamps of
    // exactly 0.1 or less are left alone.
    for (auto& item : record.items)
        if (item.timeStamp > kRunningUpgradeAbove) item.timeStamp = kFinishedStamp;
    // Saved after the unlocks, looks and stamps are set, so one save covers them all.
    data->SaveData();
    if (auto* host = LiveScreenHost::Find()) host->RedressAssistants();
}

void VipMember::OnClickClose() { btnClose_Onclick(); }

void VipMember::btnClose_Onclick() {
    // Ignores further presses during the closing animation; the flag is reset at the next enable.
    if (closing_) return;
    closing_ = true;
    play(gameObject(), kDisappear);
    // The task object is stored because it would otherwise be destroyed at the end of this
    // statement.
    tasks_.push_back(closeLater());
}

engine::Task<void> VipMember::closeLater() {
    // Taken before the wait, since the panel may be destroyed during the delay and must not be
    // reached through this afterwards.
    engine::Weak<VipMember> self(this);
    co_await engine::delay(kCloseMs);
    if (auto* v = self.get()) v->gameObject().setActive(false);
}

}  // namespace game
