/*
 * Checks the VIP membership offer: which price the panel shows as the sale window opens and
 * closes, what a purchase hands out, and how the lobby icon counts down. The Vip object sets the
 * sale's start stamp before the sale component exists, and the tests then move the wall clock
 * across the window's limits. A sale lasts 48 hours and a new one can begin once seven days have
 * passed since the last began. Purchases go through a scripted store that answers after a short
 * delay, so time has to run before their effects are read.
 */
#include <gtest/gtest.h>

#include "data/Constant.h"
#include "data/tables/SkinDataController.h"
#include "data/tables/VipMemberData.h"
#include "engine/ui/Text.h"
#include "live/VipIcon.h"
#include "live/VipMember.h"
#include "LiveBoot.h"
#include "platform/store/Store.h"
#include "screens/panels/CurrencyState.h"
#include "screens/panels/RewardPanel.h"
#include "screens/level/SkinController.h"

namespace {

using game::VipMember;
using game::VipMemberData;
using live_test::LiveBoot;

struct Vip : LiveBoot {
    VipMember* member = nullptr;
    VipMemberData* sale = nullptr;
    // saleStartedAgo is in seconds. The negative default writes no stamp at all, which is the
    // state of a fresh install, while 0 would mean a sale starting right now.
    explicit Vip(double saleStartedAgo = -1) {
        // Must be written before VipMemberData is added below, so that the component finds the
        // stamp when it starts.
        if (saleStartedAgo >= 0)
            engine::Prefs::get().setString(VipMemberData::kStartKey, std::to_string(game::Utils::Now() - saleStartedAgo));
        services->addComponent<game::SkinDataController>();
        sale = &services->addComponent<VipMemberData>();
        member = &VipMember::Build(game::PanelLayer::Find().gameObject().createChild("PopUpVipMember"));
        // The store answers after 0.1 seconds; the tests wait 0.3 after pressing a buy button.
        platform::Store::get().script().delay = 0.1;
        h.step();
    }
    void open() {
        member->gameObject().setActive(true);
        h.step();
    }
    // Looks at the child's own flag only, not at its parents, and needs the child to exist.
    bool shows(const char* child) { return member->gameObject().findDeep(child)->activeSelf(); }
    std::string saleTime() { return member->TextTime.get()->text(); }
};

TEST(VipPanel, AFreshInstallShowsTheSalePriceForFortyEightHours) {
    Vip v;
    // Half a second into the 48 hours there are 47:59:59.5 left, which the panel shows rounded
    // down as 01d:23h:59m:59s.
    v.h.advanceWallClock(0.5);
    v.open();
    EXPECT_EQ(v.member->typePack, VipMember::TypePack::SALE);
    EXPECT_TRUE(v.shows("BuySaleButton"));
    EXPECT_FALSE(v.shows("BuyButton"));
    EXPECT_EQ(v.member->pack.id, game::Constant::idPackVipmemberSale);
    EXPECT_EQ(v.saleTime(), "01d:23h:59m:59s");
}

TEST(VipPanel, FiftyHoursAfterASaleStartsTheNormalPriceShows) {
    // Fifty hours is past the 48 of the sale but short of the seven days after which a new one may
    // begin.
    Vip v(50 * 3600);
    v.open();
    EXPECT_EQ(v.member->typePack, VipMember::TypePack::DEFAULT);
    EXPECT_TRUE(v.shows("BuyButton"));
    EXPECT_FALSE(v.shows("ItemCountDownSaleOff"));
    EXPECT_EQ(v.member->pack.id, game::Constant::idPackVipmember);
}

TEST(VipPanel, MoreThanSevenDaysLaterANewSaleStartsAndItsEndSwitchesThePrice) {
    // One minute beyond seven days, so opening the panel starts a new sale and moves the stored
    // stamp to now.
    Vip v(7 * 86400 + 60);
    v.open();
    EXPECT_EQ(v.member->typePack, VipMember::TypePack::SALE);
    EXPECT_NEAR(v.sale->StartStamp(), game::Utils::Now(), 1);
    // 172800 seconds are the 48 hours of the sale. The panel stays open meanwhile, so it has to
    // change its price by itself.
    v.h.advanceWallClock(172800 + 1);
    v.h.step();
    EXPECT_EQ(v.member->typePack, VipMember::TypePack::DEFAULT);
    EXPECT_TRUE(v.shows("BuyButton"));
}

TEST(VipPurchase, GivesInstantUpgradesTheOutfitAndLookOneOnceAndFinishesRunningUpgrades) {
    // Fifty hours puts the normal price on show, so "BuyButton" is the one to press.
    Vip v(50 * 3600);
    // A stamp other than 0 marks an upgrade as running; this one began ten seconds ago.
    v.record().items[1].timeStamp = game::Utils::Now() - 10;
    v.record().skinsMaleUnlock = {1, 0, 0};
    v.record().skinsFemaleUnlock = {1, 0, 0};
    v.open();
    int afterClose = 0;
    // Runs once the panel has closed after the reward, and must not run twice.
    v.member->SetInSelectPlay([&] { ++afterClose; });
    // Read before the purchase, because the purchase itself adds the gems and the reward panel
    // adds none.
    const int gems = v.data->Gem();
    v.press(v.member->gameObject(), "BuyButton");
    v.h.runFor(0.3);
    EXPECT_TRUE(v.record().haveUnlockInstantUpgrade);
    // The running upgrade counts as finished, and the lobby delivers it.
    EXPECT_EQ(v.record().items[1].level, 2);
    EXPECT_EQ(v.record().items[1].timeStamp, 0);
    EXPECT_EQ(v.record().skinsMaleUnlock[1], 1);
    EXPECT_EQ(v.record().skinsFemaleUnlock[1], 1);
    EXPECT_EQ(game::SkinDataController::Instance().SkinMaleSelect(), 1);
    EXPECT_EQ(std::count(v.record().skins.begin(), v.record().skins.end(), 2), 1);
    const auto* pack = v.catalogue->GetPackById(game::Constant::idPackVipmember);
    ASSERT_TRUE(pack);
    EXPECT_EQ(v.data->Gem(), gems + pack->gem);  // granted by the purchase
    auto* shown = v.panel("RewardPanel");
    ASSERT_TRUE(shown);
    v.h.runFor(4);
    shown->getComponent<game::RewardPanel>()->OnClickReceiveReward();
    v.h.runFor(0.5);
    EXPECT_EQ(v.data->Gem(), gems + pack->gem);  // the panel only showed it
    EXPECT_FALSE(v.member->gameObject().activeSelf());
    EXPECT_EQ(afterClose, 1);
    // A second purchase hands out nothing of the membership again.
    v.open();
    v.press(v.member->gameObject(), "BuyButton");
    v.h.runFor(0.3);
    // The look is not added a second time, and with nothing new to show no reward panel opens.
    EXPECT_EQ(std::count(v.record().skins.begin(), v.record().skins.end(), 2), 1);
    EXPECT_EQ(v.panel("RewardPanel"), nullptr);
}

TEST(VipPurchase, TheDressRoomsGetItOfTheVipUniformWearsItOnceBoughtAndTheRewardClosed) {
    Vip v(50 * 3600);
    // The dress room's button reaches the membership panel through this field, so it must be set
    // before the button is used.
    game::CurrencyState::Instance().popUpVipMember = v.member->gameObject();
    auto& dressRoom = game::SkinController::Build(v.lobbyObject().createChild("DressRoom"));
    v.h.step();
    dressRoom.indexSkin = game::SkinController::kVipUniform;
    dressRoom.btnGetItSkin_Onclick();
    v.h.step();
    EXPECT_TRUE(v.member->gameObject().activeSelf());
    v.press(v.member->gameObject(), "BuyButton");
    v.h.runFor(0.3);
    auto* shown = v.panel("RewardPanel");
    ASSERT_TRUE(shown);
    // Moves the selection away on purpose: closing the reward has to bring back the uniform and
    // wear it, whatever is being looked at by then.
    dressRoom.SetCurSkin(0);  // browsed away while the reward shows
    v.h.runFor(4);
    shown->getComponent<game::RewardPanel>()->OnClickReceiveReward();
    v.h.runFor(0.5);
    EXPECT_EQ(game::SkinDataController::Instance().SkinSelect(), game::SkinController::kVipUniform);
    EXPECT_EQ(dressRoom.indexSkin, game::SkinController::kVipUniform);
}

TEST(VipIcon, CountsASaleDownAndHidesAtItsEnd) {
    Vip v;
    auto& icon = v.lobbyObject().createChild("VipIcon");
    // Kept off while it is put together, so that the component starts with its tag and text
    // already assigned.
    icon.setActive(false);
    auto& vip = icon.addComponent<game::VipIcon>();
    vip.tagVipIcon = icon.createChild("Tag");
    auto& frame = icon.createChild("Frame");
    vip.textCountDownVip = frame.createChild("CountDown").addComponent<engine::ui::Text>();
    v.h.step();
    icon.setActive(true);
    v.h.step();
    // The icon writes whole hours, where the panel splits off days. The frames run so far have
    // already taken a little from the 48 hours.
    EXPECT_EQ(vip.textCountDownVip.get()->text(), "47:59:59");
    v.h.advanceWallClock(172800);
    v.h.step();
    v.h.step();
    EXPECT_FALSE(vip.tagVipIcon.get()->activeSelf());
    // The frame is the parent of the countdown text, so hiding it takes the text away as well.
    EXPECT_FALSE(frame.activeSelf());
}

TEST(VipSaleWindow, ASaleOpenedLaterInTheRunCountsDown) {
    // Three days lie between the end of the old sale and the start of the next.
    Vip v(3 * 86400);  // no sale at the start of the run
    EXPECT_FALSE(v.sale->IsCountingDown());
    // Now eight days after the last start, which is past the limit of seven, so CheckSaleOff()
    // opens a new sale.
    v.h.advanceWallClock(5 * 86400);
    EXPECT_TRUE(v.sale->CheckSaleOff());
    v.h.step();
    v.h.step();
    EXPECT_TRUE(v.sale->IsCountingDown());
    // Within a second of the full 48 hours, as the two steps have already used up some of it.
    EXPECT_NEAR(v.sale->timeCountDown, 172800, 1);
}

}  // namespace
