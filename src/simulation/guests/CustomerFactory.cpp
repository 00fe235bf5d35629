/*
 * Brings guests into the hotel, keeps the check-in and check-out lines in order and runs the
 * paying at the desk. A spawn run takes guests from the level's list, waits for room under the
 * queue limit and hands each one to a pre-check-in station or straight to TakeCustomer, which
 * queues its walking, waiting and leaving commands. UpdateQueue, started by OnGameStart, then
 * places both lines frame by frame and marks the first waiting guest of each. The lists hold plain
 * pointers shared by these routines, so a guest must leave through DisposeCustomer. Routines that
 * outlast a frame keep a weak reference to their guest.
 */
#include "simulation/guests/CustomerFactory.h"

#include <algorithm>
#include <any>

#include "data/DataController.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "data/PassHelperController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/world/NavAgent.h"
#include "engine/world/NavMesh.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/boosts/EnergyBuffController.h"
#include "simulation/guests/FollowerController.h"
#include "simulation/guests/GuestCommands.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/stations/RestRoom.h"
#include "simulation/visuals/RoundClockController.h"

namespace game {

namespace {

constexpr const char* kLog = "CustomerFactory: ";

// Without a message bus the message is dropped silently, so callers need no check of their own.
void send(ZubMessageType type, Message::Data data = {}) {
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(type, std::move(data)));
}

// Keeps the order of the remaining guests, which the lines depend on; an item that is not in the
// list changes nothing.
template <class T>
void eraseFrom(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

constexpr float kLineSnapRadius = 4;  // how far off the walkable area a place in line may lie

bool sameRect(const engine::NavRect& a, const engine::NavRect& b) {
    using engine::sameBits;
    return sameBits(a.minX, b.minX) && sameBits(a.minY, b.minY) && sameBits(a.maxX, b.maxX) && sameBits(a.maxY, b.maxY);
}

template <class T>
bool contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// onEnable subscribes to these types. One added here also needs a case in Handle, or it lands in
// the default branch and does nothing.
constexpr ZubMessageType kHandled[] = {ZubMessageType::OnGameStart,           ZubMessageType::OnGamePlay,
                                       ZubMessageType::OnActivateEnergyBuff, ZubMessageType::OnGameEnd,
                                       ZubMessageType::OnCustomerBecameFirst, ZubMessageType::OnCustomerCheckin};

}  // namespace

// A set levelSource_ takes precedence over the loaded level. The result is null when no level is
// loaded, so callers check it before use.
const LevelData* CustomerFactory::Level() const {
    if (levelSource_) return levelSource_();
    auto* levels = LevelDataController::Required("CustomerFactory");
    return levels && levels->currentLevel ? levels->currentLevel.get() : nullptr;
}

// ---- lifecycle ----

void CustomerFactory::onEnable() {
    if (auto* bus = MessageManager::TryInstance())
        for (auto type : kHandled) messages_.Add(*bus, type, *this);
    InitMachines();
    if (workClockNormal) workClockNormal->HideClock();
    if (workClockBoost) workClockBoost->HideClock();
}

void CustomerFactory::onDisable() {
    messages_.Clear();
}

void CustomerFactory::start() {
    CollectRooms();
    CollectTemplates();
}

// A snapshot: rooms created later are missed until ResetFactory collects again, and rooms
// destroyed since stay in the list, which is why its users test isDestroyed.
void CustomerFactory::CollectRooms() { restRooms = engine::Engine::current().findObjectsOfType<RestRoom>(); }

void CustomerFactory::CollectTemplates() {
    // customerIds and customerPrefabs are parallel: the position of an id is the position of its
    // prefab. Missing ids are filled with 0 and surplus ones cut, so 3 prefabs with ids {4, 7}
    // give {4, 7, 0}.
    if (customerIds.size() != customerPrefabs.size()) customerIds.resize(customerPrefabs.size(), 0);
}

void CustomerFactory::update() {
    // The room highlight goes off by itself after 2 s of game time.
    if (isRoomEffectActive && engine::Time::time() - timeStamp > kRoomFocusSeconds) SetRoomFocusEffect(false, true);
}

void CustomerFactory::Handle(const Message& message) {
    switch (message.type) {
        case ZubMessageType::OnGameStart:
            totalCompletedCustomer = 0;
            totalSpawnedCustomer = 0;
            // A second start without an end in between would otherwise leave two layout loops
            // working on the same lines.
            if (queueRoutine_.running()) stopRoutine(queueRoutine_);
            queueRoutine_ = startRoutine(UpdateQueue());
            CheckoutCoroutine = {};
            // Greet works only with the clerk at clerkPos, so the clerk is sent there at the start
            // of the round.
            if (clerkCharacter && clerkPos && clerkCharacter->CanAddCommand())
                clerkCharacter->AddCommand(std::make_unique<MoveCommand>(clerkPos->position(), nullptr));
            break;
        case ZubMessageType::OnGamePlay:
            // The old clock is hidden before workClock may switch to the other one; after the
            // switch this pointer no longer reaches it.
            if (workClock) workClock->HideClock();
            workClock = MachineBase::TimeMultiplier() < 1 ? workClockBoost : workClockNormal;
            RecomputeWorkTime();
            break;
        case ZubMessageType::OnActivateEnergyBuff:
            RecomputeWorkTime();
            break;
        case ZubMessageType::OnGameEnd:
            queueCustomers.clear();
            waitingCustomers.clear();
            activeCustomers.clear();
            if (workClockNormal) workClockNormal->HideClock();
            if (workClockBoost) workClockBoost->HideClock();
            // Ends the layout loop, the spawn runs and a checkout in progress, as well as guests'
            // pending AfterCheckout steps, since they were all started on this object.
            stopAllRoutines();
            spawnRuns_.clear();
            CheckoutCoroutine = {};
            break;
        case ZubMessageType::OnCustomerBecameFirst:
            // A greeting now would cut into the clerk's checkout animation, so it is left out
            // while a checkout runs. The check-in message below greets regardless.
            if (!IsCheckoutRunning())
                if (auto* at = message.get<engine::Vec3>(0)) Greet(*at);
            break;
        case ZubMessageType::OnCustomerCheckin:
            if (auto* at = message.get<engine::Vec3>(0)) Greet(*at);
            break;
        default:
            break;
    }
}

void CustomerFactory::RecomputeWorkTime() {
    // Seconds one checkout takes: a multiplier of 0.5 with a buff of 1 gives 1 s.
    // CheckCompleteOrders reads workTime anew each frame, so a change also shortens or lengthens a
    // checkout already under way.
    workTime = 2.0f * MachineBase::TimeMultiplier() * EnergyBuffController::EnergyBuff();
}

bool CustomerFactory::IsCheckoutRunning() const { return CheckoutCoroutine.running(); }

// The greeting is skipped, not postponed, when the clerk cannot take commands or stands more than
// 0.2 from clerkPos.
void CustomerFactory::Greet(const engine::Vec3& guestPosition) {
    if (!clerkCharacter || !clerkPos || !clerkCharacter->CanAddCommand()) return;
    engine::Vec3 at = clerkCharacter->gameObject().position();
    if (engine::Vec3::distance(at, clerkPos->position()) > 0.2f) return;
    std::vector<std::unique_ptr<Command>> greet;
    greet.push_back(std::make_unique<NullCommand>());
    // The flag is true when the guest stands at a larger x than the clerk: clerk at 2 and guest at
    // 5 give true.
    greet.push_back(std::make_unique<AnimateCommand>(AssistantCharacter::GREET, at.x < guestPosition.x));
    clerkCharacter->TryAddCommands(std::move(greet));
}

// ---- spawning ----

int CustomerFactory::QueueLimit() const {
    // The helper data for the current lost count decides first. Without a helper, or with a helper
    // limit of 0, the level's own maxQueueCount applies; with neither the result is 0.
    const LevelData* level = Level();
    int limit = 0;
    if (auto* help = PassHelperController::TryInstance()) {
        int lost = DataController::HasInstance() && DataController::Instance().HasGameData()
                       ? DataController::Instance().gameData().lostCount
                       : 0;
        if (const HelperData* h = help->GetHelperData(lost)) limit = h->maxQueue;
    }
    if (limit == 0 && level) limit = level->maxQueueCount;
    return limit;
}

void CustomerFactory::StartSpawn() {
    const LevelData* level = Level();
    if (level && QueueLimit() <= 0) {
        // A limit of 0 would hold every guest back for good.
        engine::logError(std::string(kLog) + "level " + std::to_string(level->chapter) + "_" +
                         std::to_string(level->id) + " has no queue limit; no guest can come");
        return;
    }
    // -1 makes SpawnLoop take the level's whole guest list. With no level loaded the routine ends
    // at once.
    spawnRuns_.push_back(startRoutine(SpawnLoop(-1)));
}

// Each call counts from the first guest of the level's list and runs beside any spawn run already
// going; a total above the list's length is cut to it.
void CustomerFactory::SpawnCustomers(int total) {
    if (total <= 0) return;
    spawnRuns_.push_back(startRoutine(SpawnLoop(total)));
}

// The level pointer is kept across the waits, so the level must stay loaded while a run is going.
engine::Routine CustomerFactory::SpawnLoop(int total) {
    const LevelData* level = Level();
    if (!level) co_return;
    int count = static_cast<int>(level->customers.size());
    if (total <= 0) total = count;
    total = std::min(total, count);  // a run never reads past the level's guest list
    for (int i = 0; i < total; ++i) {
        // Each delay starts after the previous guest has spawned, not at the start of the round:
        // delays of 2 and 3 s bring guests at 2 and 5 s. A guest held back by the limit therefore
        // pushes back those behind it.
        co_await engine::waitSeconds(level->customers[static_cast<size_t>(i)].appearDelay);
        // Read once per guest, after its delay, and copied into the condition: a limit that
        // changes during the wait first counts for the next guest. With a limit of 3, three
        // unchecked guests hold the run until one leaves uncheckedCustomer.
        int limit = QueueLimit();
        auto room = engine::waitWhile([this, limit] { return static_cast<int>(uncheckedCustomer.size()) >= limit; });
        co_await room;
        SpawnCustomer(i);
    }
}

int CustomerFactory::DrawId() {
    // Also protects the range below, since size() - 1 would wrap around to a huge value for an
    // empty list.
    if (customerIds.empty()) return 0;
    std::uniform_int_distribution<size_t> pick(0, customerIds.size() - 1);
    return customerIds[pick(random_)];
}

void CustomerFactory::SpawnCustomer(int index) {
    const LevelData* level = Level();
    if (!level || index < 0 || static_cast<size_t>(index) >= level->customers.size() || customerPrefabs.empty()) {
        engine::logError(std::string(kLog) + "no guest " + std::to_string(index) + " to spawn");
        return;
    }
    ++totalSpawnedCustomer;
    // This draw stands only if each id is already worn by an active guest. Otherwise a free one
    // replaces it: with ids {1, 2, 3} and guests 1 and 3 active, 2 is taken.
    int id = DrawId();
    std::vector<int> free;
    for (int candidate : customerIds) {
        bool used = std::any_of(activeCustomers.begin(), activeCustomers.end(),
                                [&](CustomerController* c) { return c && c->id == candidate; });
        if (!used) free.push_back(candidate);
    }
    if (!free.empty()) id = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(random_)];
    // The id comes from customerIds, so the search succeeds. With no ids at all the distance is 0
    // and the first prefab is used, which the check for empty customerPrefabs above makes
    // possible.
    auto it = std::find(customerIds.begin(), customerIds.end(), id);
    const std::string& prefab = customerPrefabs[static_cast<size_t>(it - customerIds.begin())];

    auto& engine = engine::Engine::current();
    engine::GameObject* object = nullptr;
    {
        // The object is switched off and moved to the spawn point inside this scope and switched
        // on only after id and customerData are set, so code that runs on enabling finds them
        // filled in.
        engine::Engine::DeferAwake defer(engine);
        object = &engine.instantiate(prefab);
        object->setActive(false);
        if (spawnPos) object->setPosition(spawnPos->position());
    }
    auto* guest = object->getComponent<CustomerController>();
    if (!guest) {
        engine::logError(std::string(kLog) + "template " + prefab + " has no guest");
        engine.destroy(*object);
        return;
    }
    guest->id = id;
    guest->customerData = level->customers[static_cast<size_t>(index)];
    // Registered before the companion is chosen, so that GetRandomCustomerPrefab sees this guest's
    // id as taken. The entry in uncheckedCustomer is what counts against the queue limit.
    activeCustomers.push_back(guest);
    uncheckedCustomer.push_back(guest);
    object->setActive(true);
    // The object was placed by its transform, so the agent is put on the same spot before it gets
    // its first destination.
    if (auto* agent = guest->navAgent) agent->warp(object->position());

    // The companion is built from a guest prefab but enters none of the lists: it uses up no queue
    // place and is not laid out in line.
    if (guest->customerData.follow == 1) {
        std::string companionPrefab = GetRandomCustomerPrefab(id);
        if (!companionPrefab.empty()) {
            auto& body = engine.instantiate(companionPrefab);
            if (auto* own = body.getComponent<CustomerController>()) own->MarkAsFollower();
            body.setPosition(object->position());
            auto& companion = body.addComponent<FollowerController>();
            if (!companion.navAgent) companion.navAgent = body.getComponent<engine::NavAgent>();
            if (companion.navAgent) companion.navAgent->warp(body.position());
            guest->AssignFollower(companion);
        }
    }
    startRoutine(SpawnNextFrame(guest));
}

engine::Routine CustomerFactory::SpawnNextFrame(CustomerController* guest) {
    // The guest may be destroyed before the next frame; the weak reference ends the routine then.
    engine::Weak<CustomerController> weak(guest);
    co_await engine::nextFrame();
    if (!weak) co_return;
    auto* pre = PreCheckInMachine ? dynamic_cast<IPreCheckInMachine*>(PreCheckInMachine) : nullptr;
    // A guest that wants pre-check-in goes to that station with its state unchanged here. If the
    // level has no such station, it falls through to the normal check-in.
    if (guest->customerData.preCheckIn != 0 && pre) {
        pre->TakeCustomer(*guest);
        co_return;
    }
    // Must be set before TakeCustomer, which picks the line and its side from the state.
    guest->state = CustomerState::PreCheckIn;
    TakeCustomer(*guest);
}

std::string CustomerFactory::GetRandomCustomerPrefab(int excludeId) {
    if (customerIds.empty()) return {};
    // Bounded: with a single distinct id the first draw stands.
    int id = DrawId();
    for (size_t tries = 0; id == excludeId && tries < 64; ++tries) id = DrawId();
    if (id == excludeId) {
        auto other = std::find_if(customerIds.begin(), customerIds.end(), [&](int c) { return c != excludeId; });
        if (other != customerIds.end()) id = *other;
    }
    // A free id replaces the draw above, so that draw counts only when all ids are in use. For a
    // guest already in activeCustomers, excludeId is never among the free ones.
    std::vector<int> free;
    for (int candidate : customerIds) {
        bool used = std::any_of(activeCustomers.begin(), activeCustomers.end(),
                                [&](CustomerController* c) { return c && c->id == candidate; });
        if (!used) free.push_back(candidate);
    }
    if (!free.empty()) id = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(random_)];
    auto it = std::find(customerIds.begin(), customerIds.end(), id);
    if (it == customerIds.end()) return {};
    return customerPrefabs[static_cast<size_t>(it - customerIds.begin())];
}

// ---- lines ----

std::unique_ptr<WaitCommand> CustomerFactory::GetReceiptWaitCommand() {
    // The first patience window comes from the desk's work times at its saved level, taken as
    // level 1 without saved data; it stays 0 if the desk is not in the tables. The other two
    // windows are fixed at 10 and 8.
    float green = 0;
    if (auto* hotels = HotelDataController::Required("CustomerFactory")) {
        if (MachineData* desk = hotels->GetMachineDataById(receiptTableId)) {
            int level = 1;
            if (auto* data = DataController::Loaded()) level = data->GetItemLevel(receiptTableId).value_or(1);
            green = ValueAtLevel(desk->workTimes, level, desk->workTimes.empty() ? 0.0f : desk->workTimes.front());
        }
    }
    return std::make_unique<WaitCommand>(clerkPos, std::vector<float>{green, 10, 8});
}

std::unique_ptr<MoveCommand> CustomerFactory::GetMoveOutCommand() {
    // Without a disposePos the guest walks to the origin. The callback takes it off
    // uncheckedCustomer, which frees a place for the next spawn; it keeps this factory's pointer,
    // so the factory must outlive the command.
    engine::Vec3 out = disposePos ? disposePos->position() : engine::Vec3{};
    return std::make_unique<MoveCommand>(out, std::function<void(engine::GameObject&)>([this](engine::GameObject& actor) {
        if (auto* guest = actor.getComponent<CustomerController>()) RemoveCustomerFromUnchecked(*guest);
    }));
}

void CustomerFactory::SendOut(CustomerController& guest) {
    std::vector<std::unique_ptr<Command>> out;
    out.push_back(GetMoveOutCommand());
    out.push_back(std::make_unique<DisposeCommand>());
    // The number must match the commands in the batch; raise it when adding one.
    guest.EnsureRoomFor(2);
    guest.TryAddCommands(std::move(out));
}

void CustomerFactory::TakeCustomer(CustomerController& guest) {
    // A guest at check-out without a completed order has no bill: it skips line and desk and gets
    // just the two leaving commands.
    bool nothingToPay = guest.state == CustomerState::PreCheckOut && guest.completedOrderIds.empty();
    std::vector<std::unique_ptr<Command>> batch;
    if (!nothingToPay) {
        engine::Vec3 front = targetPos ? targetPos->position() : engine::Vec3{};
        if (guest.state == CustomerState::PreCheckOut && targetOutPos) front = targetOutPos->position();
        // The check-in line grows towards -x and the check-out line towards +x, matching the
        // directions UpdateQueue passes to LayoutLine. With the front at x = 10 the guest first
        // heads for 7 or 13; its exact place follows once it is in line.
        float side = guest.state == CustomerState::PreCheckOut ? 1.0f : -1.0f;
        batch.push_back(std::make_unique<MoveToQueueCommand>(front + engine::Vec3(3.0f * side, 0, 0)));
        batch.push_back(GetReceiptWaitCommand());
        // Running out of patience takes effect in two steps. The guest leaves the waiting list at
        // once, which also breaks off its checkout, but keeps its place in line and under the
        // limit until the timeout animation has finished.
        guest.onWaitTimeOut.push_back([this](CustomerController& g) { RemoveCustomerFromWaiting(g); });
        guest.onCompletedAnimTimeOut.push_back([this](CustomerController& g) {
            RemoveCustomerFromUnchecked(g);
            RemoveCustomerFromQueue(g);
        });
    }
    batch.push_back(GetMoveOutCommand());
    batch.push_back(std::make_unique<DisposeCommand>());
    // Every command of the visit must fit: a dropped removal would leave the guest in the hotel for good.
    guest.EnsureRoomFor(static_cast<int>(batch.size()));
    guest.TryAddCommands(std::move(batch));
}

void CustomerFactory::AddCustomerToQueue(CustomerController& guest) {
    // The state chooses the line, and a guest in another state is ignored. A second entry would
    // take up a place in line, so duplicates are refused.
    if (guest.state == CustomerState::PreCheckIn && !contains(queueCustomers, &guest)) queueCustomers.push_back(&guest);
    else if (guest.state == CustomerState::PreCheckOut && !contains(queueOutCustomers, &guest))
        queueOutCustomers.push_back(&guest);
}

void CustomerFactory::AddCustomerToWaiting(CustomerController& guest) {
    std::vector<CustomerController*>* line = nullptr;
    std::vector<CustomerController*>* waiting = nullptr;
    if (guest.state == CustomerState::PreCheckIn) {
        line = &queueCustomers;
        waiting = &waitingCustomers;
    } else if (guest.state == CustomerState::PreCheckOut) {
        line = &queueOutCustomers;
        waiting = &waitingOutCustomers;
    } else {
        return;
    }
    if (!contains(*waiting, &guest)) waiting->push_back(&guest);
    // The first k places of the line hold the k waiting guests in the order they started waiting.
    size_t k = std::min(waiting->size(), line->size());
    // With line [A, B, C] and waiting [C, A], n = 1 finds A in place of B's slot after earlier
    // swaps or swaps it there, and n = 0 brings C to the front. A waiting guest not yet in line is
    // passed over. LayoutLine then walks the guests to their new places.
    for (size_t n = k; n-- > 0;) {
        CustomerController* wanted = (*waiting)[n];
        if ((*line)[n] == wanted) continue;
        auto at = std::find(line->rbegin(), line->rend(), wanted);
        if (at == line->rend()) continue;
        std::swap((*line)[n], *at);
    }
}

void CustomerFactory::RemoveCustomerFromWaiting(CustomerController& guest) {
    if (contains(waitingCustomers, &guest)) {
        eraseFrom(waitingCustomers, &guest);
        // Zero means that no head is marked, so the next UpdateQueue pass marks the guest now
        // first. Leaving the old count would keep the next guest without its wish.
        totalQueueIn = 0;
    }
    if (contains(waitingOutCustomers, &guest)) {
        eraseFrom(waitingOutCustomers, &guest);
        totalQueueOut = 0;
    }
}

void CustomerFactory::RemoveCustomerFromQueue(CustomerController& guest) {
    // Places follow from the index, so the guests behind move up by one at the next layout pass.
    eraseFrom(queueCustomers, &guest);
    eraseFrom(queueOutCustomers, &guest);
}

void CustomerFactory::AddCustomerToUnchecked(CustomerController& guest) {
    // The list's size is compared with the queue limit, so a double entry would count one guest
    // twice.
    if (!contains(uncheckedCustomer, &guest)) uncheckedCustomer.push_back(&guest);
}

void CustomerFactory::RemoveCustomerFromUnchecked(CustomerController& guest) { eraseFrom(uncheckedCustomer, &guest); }

// 0 is the front of whichever line holds the guest; -1 means it stands in neither.
int CustomerFactory::GetQueueIndex(const CustomerController& guest) const {
    auto in = std::find(queueCustomers.begin(), queueCustomers.end(), &guest);
    if (in != queueCustomers.end()) return static_cast<int>(in - queueCustomers.begin());
    auto out = std::find(queueOutCustomers.begin(), queueOutCustomers.end(), &guest);
    if (out != queueOutCustomers.end()) return static_cast<int>(out - queueOutCustomers.begin());
    return -1;
}

void CustomerFactory::DisposeCustomer(CustomerController& guest) {
    ++totalCompletedCustomer;
    // The guest must be out of each list before its object is destroyed, or the plain pointers
    // would dangle. A new guest list in this class belongs here too.
    for (auto* list : {&activeCustomers, &queueCustomers, &waitingCustomers, &queueOutCustomers,
                       &waitingOutCustomers, &uncheckedCustomer})
        eraseFrom(*list, &guest);
    if (!guest.gameObject().isDestroyed()) engine::destroy(guest.gameObject());
}

// Membership counts as well as existence: a guest left over from a round whose lists were cleared
// is not live.
bool CustomerFactory::IsLive(const CustomerController* guest) const {
    return guest && !guest->isDestroyed() && contains(activeCustomers, guest);
}

// ---- line layout ----

engine::Routine CustomerFactory::UpdateQueue() {
    while (true) {
        // Empty lines have nothing to lay out or mark.
        bool areasNoted = false;
        if (!queueCustomers.empty()) LayoutLine(queueCustomers, targetPos, -1, areasNoted);
        if (!queueOutCustomers.empty()) LayoutLine(queueOutCustomers, targetOutPos, 1, areasNoted);
        // The count stays non-zero while a head is marked, so the wish and clock are set once and
        // not again each frame.
        if (totalQueueIn == 0 && !waitingCustomers.empty())
            MarkHead(queueCustomers, waitingCustomers, totalQueueIn, true);
        if (totalQueueOut == 0 && !waitingOutCustomers.empty())
            MarkHead(queueOutCustomers, waitingOutCustomers, totalQueueOut, false);
        co_await engine::nextFrame();
    }
}

void CustomerFactory::LayoutLine(std::vector<CustomerController*>& line, const engine::GameObject* front,
                                 float direction, bool& areasNoted) {
    if (!front || line.empty()) return;
    const engine::Vec3 base = front->position();
    for (size_t i = 0; i < line.size(); ++i) {
        CustomerController* guest = line[i];
        // A guest skipped here still holds its index, so its place stays open and the others do
        // not close up.
        if (!guest || guest->isDestroyed() || !guest->navAgent || !guest->navAgent->enabled()) continue;
        float fi = static_cast<float>(i);
        // Places are 1 apart in x and 0.01 in z: with the front at x = 10 and direction -1, the
        // third guest (i = 2) stands at x = 8 with z raised by 0.02.
        engine::Vec3 place(base.x + direction * fi, base.y, base.z + 0.01f * fi);
        if (!areasNoted) {
            NoteWalkableAreas();
            areasNoted = true;
        }
        // Avoids giving a guest that already holds this place a new destination each frame.
        if (StaysPlaced(*guest, place)) continue;
        SendToPlace(*guest, place);
    }
}

bool CustomerFactory::StaysPlaced(const CustomerController& guest, const engine::Vec3& place) const {
    return guest.linePlacement.Holds(*guest.navAgent, place, areasGeneration_);
}

void CustomerFactory::SendToPlace(CustomerController& guest, const engine::Vec3& place) {
    guest.linePlacement.Send(*guest.navAgent, place, kLineSnapRadius, areasGeneration_);
}

void CustomerFactory::NoteWalkableAreas() {
    const engine::NavMesh& mesh = engine::NavMesh::get();
    // The version is a cheap first test, but it can rise without the areas differing. Only a real
    // difference raises areasGeneration_: a rebuild with the same rectangles in the same order
    // changes the version seen and nothing else.
    if (areasVersionSeen_ == mesh.areasVersion()) return;
    areasVersionSeen_ = mesh.areasVersion();
    const std::vector<engine::NavRect>& areas = mesh.areas();
    if (std::equal(areas.begin(), areas.end(), areasSeen_.begin(), areasSeen_.end(), sameRect)) return;
    areasSeen_ = areas;
    ++areasGeneration_;
}

void CustomerFactory::MarkHead(std::vector<CustomerController*>& line, std::vector<CustomerController*>& waiting,
                               int& total, bool checkIn) {
    // The first waiting guest may not have joined the line yet; total then stays 0 and the next
    // frame tries again.
    if (total != 0 || line.empty() || waiting.empty() || !contains(line, waiting.front())) return;
    total = static_cast<int>(waiting.size());
    CustomerController* head = waiting.front();
    head->ChangeClockType(true);
    // A companion shifts the wish by one: roomId 4 with follow 1 shows product 5, without a
    // companion product 4.
    head->SpawnProductById(checkIn ? head->customerData.roomId + head->customerData.follow : kCheckOutWishId);
}

// ---- desk ----

CustomerController* CustomerFactory::ActiveCustomer() const {
    // There is an active guest only while the room highlight is on, so a room can be given to the
    // head of the line just during that time.
    return isRoomEffectActive && !waitingCustomers.empty() ? waitingCustomers.front() : nullptr;
}

void CustomerFactory::OnSelectCheckInLine() {
    if (queueCustomers.empty() || waitingCustomers.empty()) return;
    CustomerController* head = waitingCustomers.front();
    if (head->state != CustomerState::PreCheckIn || !contains(queueCustomers, head)) return;
    const CustomerData& d = head->customerData;
    bool pair = d.follow == 1;
    // A pair needs a double room; a single guest may take either kind.
    bool free = std::any_of(restRooms.begin(), restRooms.end(), [&](RestRoom* r) {
        return r && !r->isDestroyed() && r->isMachineUnlocked && r->state == RoomState::Idle && (!pair || r->isDoubleTable);
    });
    if (!free && clerkCharacter) clerkCharacter->ThrowBubble(BubbleType::NOROOM, d.roomId + d.follow);
    // The highlight comes on even when no room is free. For a pair it is limited to double rooms.
    SetRoomFocusEffect(true, !pair);
}

void CustomerFactory::SetRoomFocusEffect(bool visibility, bool isShow1Customer) {
    timeStamp = engine::Time::time();
    isRoomEffectActive = visibility;
    // Rooms that do not suit a pair are switched off explicitly, which clears a highlight left
    // from a single guest. update passes true for the second argument so that switching off
    // reaches each room.
    for (RestRoom* room : restRooms)
        if (room && !room->isDestroyed()) room->ShowFocusEffect(isShow1Customer || room->isDoubleTable ? visibility : false);
    isShowingRoomFocusEffect = visibility;
}

void CustomerFactory::OnSelectCheckOutLine() {
    // One checkout at a time: the clerk and the work clock are shared.
    if (queueOutCustomers.empty() || waitingOutCustomers.empty() || IsCheckoutRunning()) return;
    CustomerController* head = waitingOutCustomers.front();
    if (head->state != CustomerState::PreCheckOut || !contains(queueOutCustomers, head)) return;
    CheckoutCoroutine = startRoutine(CheckCompleteOrders());
}

engine::Routine CustomerFactory::CheckCompleteOrders() {
    if (clerkCharacter) clerkCharacter->PlayAnimation(AssistantCharacter::CHECKOUT, false);
    CustomerController* guest = waitingOutCustomers.front();
    engine::Weak<CustomerController> weak(guest);
    float elapsed = 0;
    bool paid = true;
    // A workTime of 0 skips the loop and the guest pays at once. The caller has made sure that
    // waitingOutCustomers is not empty.
    while (elapsed < workTime) {
        co_await engine::nextFrame();
        if (!weak || !contains(waitingOutCustomers, guest)) {  // its patience ran out meanwhile
            paid = false;
            break;
        }
        elapsed += static_cast<float>(engine::Time::deltaTime());
        // workTime can be recomputed during the wait, so the division is guarded even though the
        // loop condition held before it.
        if (workClock) workClock->SetFillAmount(workTime > 0 ? elapsed / workTime : 1.0f, true);
    }
    if (workClock) workClock->HideClock();
    if (weak) {
        RemoveCustomerFromWaiting(*guest);
        if (paid) {
            // The 1300 ms match the 1.3 s that AfterCheckout waits before the guest moves on;
            // change both together.
            guest->StopWaiting(1300);
            guest->PayOnCheckout();
            guest->PlayAnimation(CustomerController::LEAVE, false);
        }
        // Reached by unpaid guests too, so listeners to OnCustomerCheckout cannot take the message
        // as proof of payment.
        guest->state = CustomerState::AfterCheckOut;
        send(ZubMessageType::OnCustomerCheckout, {std::any(guest->gameObject().position())});
    }
    if (clerkCharacter) clerkCharacter->PlayAnimation(CharacterBase::IDLE, false);
    // Released before AfterCheckout starts, so the next guest can be checked out while this one is
    // still leaving.
    CheckoutCoroutine = {};
    if (weak) startRoutine(AfterCheckout(guest, paid));
}

engine::Routine CustomerFactory::AfterCheckout(CustomerController* guest, bool paid) {
    engine::Weak<CustomerController> weak(guest);
    co_await engine::waitSeconds(1.3);
    if (!weak) co_return;
    // An unpaid guest may still hold commands from its visit; they are dropped so that the exit
    // commands added below come first.
    if (!paid) guest->ClearCommands();
    co_await engine::waitSeconds(0.1);
    if (!weak) co_return;
    // Only a paid guest goes on to the after-check-out station; an unpaid one walks straight out.
    auto* after = AfterCheckOutMachine ? dynamic_cast<IAfterCheckOutMachine*>(AfterCheckOutMachine) : nullptr;
    // Called before SendOut so that the exit commands queue up behind those of the station.
    if (paid && guest->customerData.postOrder > 0 && after) after->TakeCustomer(*guest);
    SendOut(*guest);
}

// ---- roles and reset ----

void CustomerFactory::InitMachines() {
    // Each machine fills at most one role, the first that matches in this order. If several share
    // a role, the last one found is kept; a role nobody fills keeps its earlier value.
    for (MachineBase* m : engine::Engine::current().findObjectsOfType<MachineBase>()) {
        if (dynamic_cast<IPreCheckInMachine*>(m)) PreCheckInMachine = m;
        else if (dynamic_cast<IPreOrderMachine*>(m)) PreOrderMachine = m;
        else if (dynamic_cast<IAfterOrderMachine*>(m)) AfterOrderMachine = m;
        else if (dynamic_cast<IAfterCheckOutMachine*>(m)) AfterCheckOutMachine = m;
    }
}

void CustomerFactory::ResetFactory() {
    // Routines stop first, so none resumes with guests from the lists cleared below. The guests
    // themselves are not destroyed here, and the lines are laid out again only after the next
    // OnGameStart.
    stopAllRoutines();
    spawnRuns_.clear();
    queueRoutine_ = {};
    CheckoutCoroutine = {};
    queueCustomers.clear();
    waitingCustomers.clear();
    activeCustomers.clear();
    totalQueueIn = totalQueueOut = 0;
    queueOutCustomers.clear();
    waitingOutCustomers.clear();
    uncheckedCustomer.clear();
    CollectRooms();
    if (workClock) workClock->HideClock();
}

}  // namespace game
