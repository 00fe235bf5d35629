/*
 * Pays rewards for watched ads along a row of entries and keeps the day's progress in Prefs as one
 * time stamp per pack id. Showing the panel starts initPanel, which clears the stamps on a new
 * day, recounts them and redraws the button, bar, marker and texts. A press asks for an ad; when
 * it pays, recordPaid books the reward and the stamp at once, and payLater then shows the reward
 * panel, whose callback runs initPanel again. The flags watching_ and paying_ hold off another
 * press while an ad or its reward is pending.
 */
#include "screens/shop/FreeGemAdPanel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "ads/AdsController.h"
#include "data/bus/MessageManager.h"
#include "data/tables/TableSource.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/shop/AdRewardElement.h"
#include "screens/ButtonEffect.h"
#include "screens/daily/DailyClock.h"
#include "screens/panels/RewardPanel.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {
constexpr size_t kNormalMaterial = 0, kGreyMaterial = 2;
constexpr float kShownAlpha = 1, kDimmedAlpha = 0.5f;

std::string stampKey(const std::string& packId) { return packId + FreeGemAdPanel::kStampSuffix; }
}  // namespace

namespace {
// The last table parsed without a fault, with the texts it came from; a new remote or built-in
// text parses again, and a text that logged a fault is never kept, so its log repeats.
struct FreeGemTableCache {
    explicit FreeGemTableCache(engine::Engine&) {}
    TableSource::Text text, builtin;
    std::optional<Packs> table;
};
}  // namespace

// When no text passes the checks the result has no packs, so callers test for an empty table
// before they index it.
Packs FreeGemAdPanel::ReadTable() {
    auto text = TableSource::Fetch([] { return FirebaseServiceController::Instance().GetAdRewardsData(); }, kTable);
    auto& cache = engine::Engine::current().service<FreeGemTableCache>();
    auto builtin = TableSource::Builtin(kTable);
    if (cache.table && cache.text == text && cache.builtin == builtin) return *cache.table;
    Packs table;
    int parses = 0;
    // Throwing is how the parser rejects a text. The table is filled after both checks, so a
    // rejected text leaves nothing in it, and a parses value above 1 shows that an earlier text
    // was turned down.
    const bool parsed = TableSource::ParseWithFallback("FreeGemAdPanel", text, kTable, [&table, &parses](const std::string& t) {
        ++parses;
        std::string error;
        auto packs = Packs::Parse(t, &error);
        if (!packs) throw std::runtime_error(error);
        if (packs->packs.size() < static_cast<size_t>(kEntries))
            throw std::runtime_error("fewer packs than the track's " + std::to_string(kEntries) + " entries");
        table = std::move(*packs);
    });
    // One parse and no empty text means nothing was logged.
    if (parsed && parses == 1 && (!text || !text->empty())) {
        cache.text = std::move(text);
        cache.builtin = std::move(builtin);
        cache.table = table;
    } else {
        // With no cached table the next call has to parse, even if its texts equal the pair still
        // stored here.
        cache.table.reset();
    }
    return table;
}

float FreeGemAdPanel::Stamp(const std::string& packId) { return engine::Prefs::get().getFloat(stampKey(packId), kNotTaken); }

// Counts stamps above 0, so kNotTaken (-1) and a stored 0 both read as not taken.
int FreeGemAdPanel::TakenCount(const Packs& table) {
    int n = 0;
    for (const auto& pack : table.packs) n += Stamp(pack.id) > 0 ? 1 : 0;
    return n;
}

// Linear up to kMarkerTo, then full: count 10 gives 10 * 0.05229474 + 0.0037 = 0.5266, while 19
// and 20 both give 1.
float FreeGemAdPanel::FillFor(int count) {
    return count > kMarkerTo ? 1.0f : static_cast<float>(count) * kFillPerReward + kFillBase;
}

FreeGemAdPanel& FreeGemAdPanel::Build(engine::GameObject& state) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<FreeGemAdPanel>();
    // The listeners hold a weak handle, so a click that arrives after the panel is gone does
    // nothing.
    engine::Weak<FreeGemAdPanel> weak(self);
    state.createChild("Title").addComponent<engine::ui::Text>("Free Gems");
    self.countText = state.createChild("Count").addComponent<engine::ui::Text>();
    self.countDownText = state.createChild("CountDown").addComponent<engine::ui::Text>();
    auto& row = state.createChild("Row");
    auto& bar = row.createChild("ProgressBar");
    self.progressFill = bar.addComponent<engine::ui::Image>("ad_track_fill");
    auto& marker = bar.createChild("Marker");
    marker.setActive(false);
    self.progressMarker = marker;
    for (int i = 0; i < kEntries; ++i) self.elements.emplace_back(AdRewardElement::Build(row.createChild("Entry" + std::to_string(i + 1))));
    auto& watch = state.createChild("WatchAdButton");
    watch.addComponent<engine::ui::Image>();
    watch.addComponent<ButtonEffect>(std::vector<std::string>{"normal", "pressed", "grey"});
    // setWatchEnabled finds the label and the icon by position, as children 0 and 1, so keep them
    // first and in this order.
    watch.createChild("Label").addComponent<engine::ui::Text>("Watch");
    watch.createChild("AdIcon").addComponent<engine::ui::Image>("ad_icon");
    auto& button = watch.addComponent<engine::ui::Button>();
    button.addClickListener([weak] { if (auto* p = weak.get()) p->OnClickFreeGem(); });
    self.watchButton = button;
    auto& close = state.createChild("CloseButton");
    close.addComponent<engine::ui::Button>().addClickListener([weak] { if (auto* p = weak.get()) p->OnClickClose(); });
    return self;
}

// A press left pending by an earlier visit would block the button, so watching_ starts clear.
void FreeGemAdPanel::OnShow() {
    watching_ = false;
    startRoutine(initPanel());
}

// Ends the endless countDown loop along with any scroll or delayed payment still running. A reward
// already recorded by recordPaid stays on the ledger.
void FreeGemAdPanel::OnHide() { stopAllRoutines(); }

bool FreeGemAdPanel::WatchEnabled() const {
    auto* b = watchButton.get();
    return b && b->interactable();
}

// Runs after the panel shows and again after a reward is taken. The day check comes before
// TakenCount, so yesterday's stamps never count toward today's limit.
engine::Routine FreeGemAdPanel::initPanel() {
    co_await engine::waitRealtime(kRefreshDelayMs / 1000.0);
    const auto table = ReadTable();
    auto& prefs = engine::Prefs::get();
    const double now = Utils::Now();
    if (!table.packs.empty()) {
        const float first = Stamp(table.packs[0].id);
        // The first pack's stamp stands for the whole row, because recordPaid fills entries from
        // the front. If it is unset or from another date, the stamps of the whole table go back to
        // kNotTaken.
        if (first <= 0 || !DailyClock::SameDate(first, now)) {
            for (const auto& pack : table.packs) prefs.setFloat(stampKey(pack.id), kNotTaken);
            prefs.save();
        }
    }
    count_ = TakenCount(table);
    auto* ads = AdsController::Required("FreeGemAdPanel");
    const bool enabled = count_ < kDailyLimit && ads && ads->IsRewardVideoAdsReady();
    setWatchEnabled(enabled);
    if (enabled)
        if (auto* firebase = FirebaseServiceController::TryInstance()) firebase->TrackAdShow(kAdsName);
    // Two scroll routines at once would both move scrollPosition, so the old one stops first. The
    // target is count / 15 held to 0..1: 6 rewards give 0.4, and 15 or more give the far end.
    if (scroll_.running()) stopRoutine(scroll_);
    scroll_ = startRoutine(scroll(std::clamp(static_cast<float>(count_) / kScrollSpan, 0.0f, 1.0f)));
    const float fill = FillFor(count_);
    if (auto* marker = progressMarker.get()) {
        marker->setActive(count_ >= kMarkerFrom && count_ <= kMarkerTo);
        // The marker sits just behind the end of the fill: at count 10, (0.5266 - 0.005) *
        // 4825.177 is about 2517.
        marker->transform().localPosition = {(fill - kMarkerLead) * kMarkerScale, kMarkerY, 0};
    }
    if (auto* text = countText.get()) text->setText(std::to_string(count_) + "/" + std::to_string(kDailyLimit));
    if (auto* image = progressFill.get()) image->setFillAmount(fill);
    // A refresh after a reward finds the ticker still running and must not start a second one.
    if (!countDown_.running()) countDown_ = startRoutine(countDown());
}

// Moves at one full width per second of frame time. The step is cut to the distance left, so it
// cannot overshoot, and within kScrollSnap the position is set to the target exactly.
engine::Routine FreeGemAdPanel::scroll(float target) {
    while (std::fabs(scrollPosition - target) >= kScrollSnap) {
        const float step = static_cast<float>(engine::Engine::current().clocks().deltaTime);
        scrollPosition += scrollPosition < target ? std::min(step, target - scrollPosition) : -std::min(step, scrollPosition - target);
        co_await engine::nextFrame();
    }
    scrollPosition = target;
}

engine::Routine FreeGemAdPanel::countDown() {
    while (true) {
        if (auto* text = countDownText.get()) text->setText(DailyClock::FormatHms(DailyClock::SecondsToMidnight()));
        co_await engine::waitRealtime(1);
    }
}

// Sets the button component, its effect and the look together. WatchEnabled reads the button's
// interactable flag, so this call also decides whether OnClickFreeGem accepts a press.
void FreeGemAdPanel::setWatchEnabled(bool enabled) {
    auto* button = watchButton.get();
    if (!button) return;
    auto& o = button->gameObject();
    button->setInteractable(enabled);
    if (auto* effect = o.getComponent<ButtonEffect>()) {
        effect->SetMaterial(enabled ? kNormalMaterial : kGreyMaterial);
        effect->SetInteractable(enabled);
    }
    const float alpha = enabled ? kShownAlpha : kDimmedAlpha;
    if (o.childCount() > 0)
        if (auto* text = o.child(0).getComponent<engine::ui::Text>()) text->setAlpha(alpha);
    if (o.childCount() > 1)
        if (auto* image = o.child(1).getComponent<engine::ui::Image>()) image->setAlpha(alpha);
}

void FreeGemAdPanel::OnClickFreeGem() {
    if (watching_ || !WatchEnabled()) return;  // one ad per press
    auto* ads = AdsController::Required("FreeGemAdPanel");
    if (!ads) return;
    // Set before the ad is requested, so a further press returns early even if the button still
    // looks enabled.
    watching_ = true;
    engine::Weak<FreeGemAdPanel> self(this);
    ads->ShowVideoReward(
        [self] {
            // recordPaid is evaluated as the argument, so the reward is booked before the delayed
            // routine begins.
            if (auto* panel = self.get()) panel->startRoutine(panel->payLater(panel->recordPaid()));
        },
        [self] {
            // Frees the button when no payment is under way. During one, watching_ must stay set
            // until the reward panel calls back.
            if (auto* panel = self.get(); panel && !panel->paying_) panel->watching_ = false;
        },
        kPlacement);
}

// The ad has paid: the entry's reward goes on the ledger and its stamp is stored at once, so the
// reward is owed even when the panel closes before it shows.
FreeGemAdPanel::Paid FreeGemAdPanel::recordPaid() {
    const auto table = ReadTable();
    if (table.packs.empty()) return {};
    // Picks the first entry without a stamp. If the first 20 are all stamped, the last of them is
    // paid again instead of nothing.
    size_t entry = std::min(table.packs.size(), static_cast<size_t>(kEntries)) - 1;
    for (size_t i = 0; i < table.packs.size() && i < static_cast<size_t>(kEntries); ++i)
        if (Stamp(table.packs[i].id) < 0) {
            entry = i;
            break;
        }
    // The grant is recorded before the stamp is saved, so an entry is not marked as taken before
    // its reward is owed.
    Paid paid{table.packs[entry], RewardPanel::RecordGrant(table.packs[entry])};
    auto& prefs = engine::Prefs::get();
    prefs.setFloat(stampKey(paid.pack.id), DailyClock::StampAsFloat(Utils::Now()));
    prefs.save();
    return paid;
}

// The mission message and the ad count go out even when recordPaid had no pack to give, since the
// ad was watched either way.
engine::Routine FreeGemAdPanel::payLater(Paid paid) {
    paying_ = true;
    co_await engine::waitSeconds(kPayDelaySeconds);
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnProgressingMission, {kAdMission, 1}));
    if (auto* ads = AdsController::Required("FreeGemAdPanel")) ads->OnWatchAdsCompleted(kAdsName);
    // An empty pack with ticket 0 is what recordPaid returns for an empty table. There is no
    // reward panel to call back, so the flags are cleared here.
    if (paid.pack.id.empty() && paid.ticket == 0) {
        paying_ = watching_ = false;
        co_return;
    }
    engine::Weak<FreeGemAdPanel> self(this);
    RewardPanel::Spawn(
        paid.pack, false,
        [self] {
            auto* panel = self.get();
            if (!panel) return;
            panel->paying_ = false;
            panel->watching_ = false;
            panel->redrawEntries();
            // A hidden panel needs no refresh now, as OnShow starts initPanel itself.
            if (panel->IsShown()) panel->startRoutine(panel->initPanel());
        },
        true, false, "default", kBoxLook, paid.ticket);
}

void FreeGemAdPanel::redrawEntries() {
    for (auto& e : elements)
        if (auto* element = e.get()) element->UpdateStatus();
}

}  // namespace game
