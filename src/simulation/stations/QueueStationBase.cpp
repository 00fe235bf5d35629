/*
 * Runs a line of guests from their arrival to the clerk's service. A guest is tracked, put on the
 * service list and given commands that walk it to its place and add it to the arrived list. A
 * routine started at the level's start then runs every frame, sending arrived guests to their
 * places and announcing the head's order once it stands in front. The clerk's work is a separate
 * routine that counts the time down and calls CompleteWork. Both lists hold plain pointers, so
 * they are pruned against weak records before their guests are used, and the level's end clears
 * everything and raises the epoch.
 */
#include "simulation/stations/QueueStationBase.h"

#include <algorithm>
#include <any>

#include "data/tables/HotelData.h"
#include "data/bus/MessageManager.h"
#include "engine/GameObject.h"
#include "engine/world/NavAgent.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/Command.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/guests/GuestCommands.h"
#include "simulation/LevelScore.h"
#include "simulation/visuals/RoundClockController.h"
#include "simulation/stations/StationTables.h"

namespace game {

namespace {
// HandleShared answers all of these but OnGameEnd, which Handle deals with itself.
const std::initializer_list<ZubMessageType> kMessages = {ZubMessageType::OnGamePlay, ZubMessageType::OnGamePause,
                                                         ZubMessageType::OnGameEnd, ZubMessageType::OnGameStart,
                                                         ZubMessageType::OnActivateEnergyBuff};
}  // namespace

void QueueStationBase::onEnable() {
    ConnectStation(*this, kMessages, [this] { OnSelect(); });
}

void QueueStationBase::onDisable() {
    DisconnectStation();
}

void QueueStationBase::Handle(const Message& message) {
    if (!isMachineUnlocked) return;
    if (HandleShared(message)) {
        // The line's upkeep begins here and is restarted rather than added, so one loop at a time
        // moves the guests.
        if (message.type == ZubMessageType::OnGameStart) RestartCoroutine(upkeep_, UpdateQueue());
        return;
    }
    if (message.type != ZubMessageType::OnGameEnd) return;
    // This can cut a work off halfway, before it reaches its own closing lines, so the time left,
    // the done flag and the dial are reset by hand below.
    stopAllRoutines();
    timeRemain = 0;
    isWorkDone = true;
    if (workClock) workClock->HideClock();
    waitingCustomers.clear();
    queueCustomers.clear();
    trackedObjects_.clear();
    trackedGuests_.clear();
    totalCustomer = 0;
    // HandToDesk runs on the wall clock and compares this number after its waits, so a follow-up
    // begun in the old level doesn't send its guest on in the next.
    ++epoch_;
    OnLevelEnd();
}

void QueueStationBase::LineUpForPreCheckIn(CustomerController& guest, engine::GameObject* waitAt) {
    auto* factory = CustomerFactory::TryInstance();
    if (!gameObject().activeInHierarchy()) {
        guest.state = CustomerState::PreCheckIn;
        if (factory) factory->TakeCustomer(guest);
        return;
    }
    // Tracking must come before the guest enters a list: PruneLists drops every guest without a
    // live record, so an untracked one would vanish at the next prune.
    Track(guest);
    waitingCustomers.push_back(&guest);
    const int n = static_cast<int>(waitingCustomers.size());
    std::vector<std::unique_ptr<Command>> commands;
    // Places count from 0 at the head. The third guest on the service list has n = 3 and walks to
    // place 2, which with the default offset lies at (-2, 0, 0.02) from the head.
    commands.push_back(std::make_unique<MoveCommand>(PlaceOf(n - 1, guest.gameObject()), static_cast<CommandIndexTag*>(nullptr)));
    commands.push_back(std::make_unique<AddToQueueCommand>(*this));
    commands.push_back(std::make_unique<WaitCommand>(waitAt, std::vector<float>{ReceiptWorkTime(), 7, 4}));
    if (factory) commands.push_back(factory->GetMoveOutCommand());
    commands.push_back(std::make_unique<DisposeCommand>());
    GiveCommands(guest, std::move(commands));
    WatchGuest(guest, false);
}

void QueueStationBase::ShowTagHidden() {
    if (indexTag) indexTag->HideTag();
}

void QueueStationBase::InitMachine() {
    ApplyUnlock();
    timeRemain = 0;
    isWorkDone = true;
    ShowTagHidden();
    // This hook runs for locked stations too, while OnInitUnlocked below needs both the unlock and
    // a table entry.
    OnInitAlways();
    if (workClock) workClock->HideClock();
    if (!isMachineUnlocked) return;
    if (const MachineData* data = GetMachineData()) OnInitUnlocked(*data, Level());
}

void QueueStationBase::OnInitUnlocked(const MachineData& data, int level) { LoadWorkTime(&data, level); }

float QueueStationBase::ReceiptWorkTime() const { return StationTables::ReceiptWorkTime(receiptTableId, 2.0f); }

// The pointer serves only as a key and is never followed, so asking about a destroyed guest is
// allowed. A null pointer, an unknown guest and a destroyed one all answer false.
bool QueueStationBase::IsLive(const engine::GameObject* guest) const {
    auto it = guest ? trackedObjects_.find(guest) : trackedObjects_.end();
    return it != trackedObjects_.end() && it->second.get() != nullptr;
}

bool QueueStationBase::IsLive(const CustomerController* guest) const {
    auto it = guest ? trackedGuests_.find(guest) : trackedGuests_.end();
    return it != trackedGuests_.end() && it->second.get() != nullptr;
}

void QueueStationBase::Track(CustomerController& guest) {
    PruneLists();
    // The records of guests gone are dropped here, once per guest taken, not on every prune: a gone
    // guest's record answers IsLive false like no record at all.
    std::erase_if(trackedObjects_, [](const auto& entry) { return !entry.second.get(); });
    std::erase_if(trackedGuests_, [](const auto& entry) { return !entry.second.get(); });
    // Assignment replaces an existing record, so a new guest created at the address of a destroyed
    // one gets its own live record.
    trackedObjects_[&guest.gameObject()] = engine::Weak<engine::GameObject>(guest.gameObject());
    trackedGuests_[&guest] = engine::Weak<CustomerController>(guest);
}

void QueueStationBase::PruneLists() {
    if (!queueCustomers.empty()) std::erase_if(queueCustomers, [this](engine::GameObject* g) { return !IsLive(g); });
    if (!waitingCustomers.empty())
        std::erase_if(waitingCustomers, [this](CustomerController* g) { return !IsLive(g); });
}

bool QueueStationBase::HasCustomer(int) {
    PruneLists();
    return !waitingCustomers.empty();
}

// Guests who are not waiting are skipped but stay listed, so the result can stand behind the front
// of the list. Null means nobody can be served now, even when HasCustomer is true.
CustomerController* QueueStationBase::FirstServable() {
    PruneLists();
    for (CustomerController* guest : waitingCustomers)
        if (guest->IsWaiting()) return guest;
    return nullptr;
}

void QueueStationBase::RemoveCustomerFromQueue(CustomerController& guest) {
    std::erase(queueCustomers, &guest.gameObject());
    std::erase(waitingCustomers, &guest);
    // Zero marks the line as not yet announced, which lets UpdateQueue announce the next head even
    // if the length comes out the same again.
    totalCustomer = 0;
}

// The guest stays in the arrived list and so keeps its place in line; only RemoveCustomerFromQueue
// takes it out of both.
void QueueStationBase::RemoveCustomerFromWaiting(CustomerController& guest) { std::erase(waitingCustomers, &guest); }

// The handlers hold the station weakly, because a guest may outlive it. The replace option clears
// only the after-wait handlers; the wait-end handler is appended in either case.
void QueueStationBase::WatchGuest(CustomerController& guest, bool replaceHandlers) {
    engine::Weak<QueueStationBase> self(this);
    if (replaceHandlers) guest.onCompletedAnimTimeOut.clear();
    guest.onCompletedAnimTimeOut.push_back([self](CustomerController& g) {
        if (auto* s = self.get()) s->RemoveCustomerFromQueue(g);
    });
    guest.onWaitTimeOut.push_back([self](CustomerController& g) {
        if (auto* s = self.get()) s->RemoveCustomerFromWaiting(g);
    });
}

// The amount is booked as given; CoinMultiplier is not applied here.
void QueueStationBase::Pay(CustomerController& guest, int amount) {
    if (auto* score = LevelScore::TryInstance()) score->coinGain += amount;
    guest.SpawnCoinEffect(amount);
}

engine::Task<void> QueueStationBase::HandToDesk(engine::Weak<QueueStationBase> station,
                                                engine::Weak<CustomerController> guest, int epoch, int stage,
                                                int likeMs, int deskMs) {
    // Station and guest may both disappear during a delay, so the weak references are read afresh
    // after each one and no plain pointer is kept across a wait.
    co_await engine::delay(likeMs);
    if (auto* g = guest.get()) {
        g->PlayAnimation(CustomerController::LIKE, false);
        g->state = static_cast<CustomerState>(stage);
    }
    co_await engine::delay(deskMs);
    auto* s = station.get();
    auto* g = guest.get();
    // The desk step needs the station, the guest and the same level. Started in epoch 3, it stops
    // here once a level end has made it 4.
    if (!s || !g || s->Epoch() != epoch) co_return;
    if (auto* factory = CustomerFactory::TryInstance()) factory->TakeCustomer(*g);
}

void QueueStationBase::GiveCommands(CustomerController& guest, std::vector<std::unique_ptr<Command>> commands) {
    // Room is made for the whole batch before it is offered, so a long list is not turned away for
    // lack of space.
    guest.EnsureRoomFor(static_cast<int>(commands.size()));
    guest.TryAddCommands(std::move(commands));
}

void QueueStationBase::OnSelect() { OnSelectStation(); }

void QueueStationBase::OnSelectStation() {
    if (!CanSendClerk() || !isMachineUnlocked) return;
    QueueClerkWork(*this, &QueueStationBase::HasCustomer, indexTag);
}

void QueueStationBase::Work() { RestartCoroutine(runWork, ProcessWork()); }

engine::Routine QueueStationBase::ProcessWork() {
    isWorkDone = false;
    // The walk's precheck is not enough, since guests can leave before the work begins. Finding
    // nothing to do still sets the done flag again.
    if (!WorkNeeded()) {
        isWorkDone = true;
        co_return;
    }
    if (character) character->PlayAnimation(AssistantCharacter::WORK, false);
    timeRemain = workDuration;
    // The time left is a member, so ApplyEnergyBuff can end the work from outside by zeroing it. A
    // work duration of 0 skips the loop and completes without waiting a frame.
    while (timeRemain > 0) {
        co_await engine::nextFrame();
        timeRemain -= static_cast<float>(engine::Time::deltaTime());
        if (workClock) workClock->SetFillAmount(Progress(timeRemain, workDuration), 1);
    }
    if (workClock) workClock->HideClock();
    // The done flag is still false while CompleteWork runs and turns true only after it returns.
    CompleteWork();
    isWorkDone = true;
}

engine::Vec3 QueueStationBase::PlaceOf(int k, const engine::GameObject&) const {
    const engine::Vec3 head = queueTarget ? queueTarget->position() : gameObject().position();
    return head + offSet * static_cast<float>(k);
}

// Each guest is sent to the walkable point of its place, unless it still walks there or rests on it.
void QueueStationBase::SetPlaces() {
    // These records belong to places, not guests, and only grow, so a shorter line leaves the
    // spare ones unused. Guests are dereferenced below, so PruneLists has to run first, as
    // UpdateQueue does.
    if (placeAgents_.size() < queueCustomers.size()) {
        placeAgents_.resize(queueCustomers.size());
        placements_.resize(queueCustomers.size());
    }
    for (int k = static_cast<int>(queueCustomers.size()) - 1; k >= 0; --k) {
        const auto at = static_cast<size_t>(k);
        engine::GameObject* guest = queueCustomers[at];
        auto* agent = placeAgents_[at].of(*guest);
        if (!agent) continue;
        placements_[at].Send(*agent, PlaceOf(k, *guest), kSnapRadius, LinePlacement::AreasGeneration(*agent));
    }
}

CustomerController* QueueStationBase::HeadGuest() {
    if (queueCustomers.empty()) return nullptr;
    engine::GameObject& object = *queueCustomers.front();
    CustomerController* guest = head_.get();
    // The kept component is used only while it lives and sits on the object now at the front; a
    // change of head brings a new lookup.
    if (!guest || &guest->gameObject() != &object) head_ = guest = object.getComponent<CustomerController>();
    return guest;
}

bool QueueStationBase::HeadAtPlace(CustomerController& head) const {
    const engine::Vec3 place = queueTarget ? queueTarget->position() : gameObject().position();
    return engine::Vec3::distance(head.gameObject().position(), place) < kHeadDistance;
}

engine::Routine QueueStationBase::UpdateQueue() {
    for (;;) {
        if (!queueCustomers.empty() || !waitingCustomers.empty()) PruneLists();
        if (UpkeepStepDue()) {
            if (!queueCustomers.empty()) SetPlaces();
            CustomerController* head = HeadGuest();
            const int length = static_cast<int>(queueCustomers.size());
            // The order of these tests matters: HandleHead may act on the guest, so it is asked
            // only with the head in place, and a true answer rules out the announcement.
            // totalCustomer holds the length last announced. With two guests it goes from 0 to 2
            // and the next frame stays quiet; a third arrival makes the length 3 and the head
            // announces again.
            if (head && HeadAtPlace(*head) && !HandleHead(*head) && HeadMayAnnounce(*head) &&
                (totalCustomer == 0 || totalCustomer != length)) {
                totalCustomer = length;
                TurnHead(*head);
                head->ChangeClockType(true);
                if (auto* bus = MessageManager::TryInstance())
                    bus->SendMessageWithDelay(
                        Message(ZubMessageType::OnCustomerOrder, {std::any(std::vector<int>{itemId})}),
                        kOrderMessageDelay);
                // The head can leave or be destroyed during the short wait, so only a weak
                // reference crosses it, and the product appears only if the guest is still
                // waiting. The whole upkeep loop rests during this wait.
                engine::Weak<engine::GameObject> weakHead(head->gameObject());
                co_await engine::waitSeconds(kAnnounceWait);
                if (auto* object = weakHead.get())
                    if (auto* guest = object->getComponent<CustomerController>(); guest && guest->IsWaiting()) {
                        guest->SpawnProductById(itemId);
                        AfterAnnounce(*guest);
                    }
            }
        }
        // This runs at the end of every pass, including those where UpkeepStepDue skipped the
        // step.
        AfterUpkeepStep();
        co_await engine::nextFrame();
    }
}

}  // namespace game
