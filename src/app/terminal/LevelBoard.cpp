/*
 * Puts a running level into words and explains why a tap on an object would be refused. Read looks
 * up the live game objects and appends to the frame: first the clock, hands, clerk and room
 * choice, then a line for each selectable object, with the matching targets added in the same
 * order. WhyNot checks one object against the same game state and returns the first reason it
 * finds, or an empty string. BubbleCount and BubblesSince work as a pair: take the count before an
 * action, then pass it back to get the clerk's complaints since. Nothing is kept between calls, so
 * the words follow the state at the moment of asking.
 */
#include "app/terminal/LevelBoard.h"

#include <cmath>
#include <cstdio>

#include "app/terminal/RichText.h"
#include "app/terminal/ScreenReader.h"
#include "app/bot/TutorialPolicy.h"
#include "data/tables/HotelDataController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/world/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/level/PlayState.h"
#include "screens/tutorial/TutorialStep.h"
#include "screens/ScreenMachines.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/Command.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/items/Food.h"
#include "simulation/GameController.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/guests/PatienceWindows.h"
#include "simulation/stations/RestRoom.h"
#include "simulation/stations/CheeseMachine.h"
#include "simulation/stations/KebabMachine.h"
#include "simulation/stations/Kitchen.h"
#include "simulation/stations/KitchenSlot.h"
#include "simulation/stations/ToppingMachine.h"
#include "simulation/stations/WaterMachine.h"
#include "simulation/stations/WaterManualMachine.h"

namespace app {

namespace screens = game::screens;
using Colour = TextRun::Colour;

namespace {

constexpr const char* kCheckInDesk = "CheckInDesk";
constexpr const char* kCheckOutDesk = "CheckOutDesk";
constexpr int kCommandsPerTap = 2;  // a walk and a work

// Whole seconds, rounded up, so a frame changes about once a second rather than every redraw.
std::string seconds(double value) { return std::to_string(value > 0 ? static_cast<long>(std::ceil(value)) : 0L) + " s"; }

// Used for the short room choice countdown, where whole seconds would be coarse. Time that has run
// out shows as "0.0 s", never as a negative number.
std::string tenths(double value) {
    char text[24];
    std::snprintf(text, sizeof text, "%.1f s", value > 0 ? value : 0.0);
    return text;
}

// Without the hotel data, or for an item with no name there, the number stands in: id 12 becomes
// "item 12". Callers can therefore always put the result into a sentence.
std::string itemName(int id) {
    auto* hotels = game::HotelDataController::TryInstance();
    auto* item = hotels ? hotels->GetItemDataById(id) : nullptr;
    if (item && !item->name.empty()) return item->name;
    return "item " + std::to_string(id);
}

// The colour is markup inside the text; RenderFrame strips it for plain output, so the word itself
// has to carry the meaning.
std::string windowName(game::PatienceWindow window) {
    switch (window) {
        case game::PatienceWindow::Green: return RichText::Coloured("green", Colour::Green);
        case game::PatienceWindow::Yellow: return RichText::Coloured("yellow", Colour::Yellow);
        case game::PatienceWindow::Red: return RichText::Coloured("red", Colour::Red);
    }
    return "?";
}

// "green, 4 s left" of a wait in its windows.
std::string patience(const game::PatienceWindows& windows, float elapsed, bool order) {
    // Orders and desk waits use different lookups on the same windows, so the flag must match the
    // kind of wait. The time left runs to the end of all windows, not of the current one: a total
    // of 20 with 16.3 elapsed gives "4 s left".
    auto window = order ? windows.orderServedAt(elapsed) : windows.servedAt(elapsed);
    return windowName(window) + ", " + seconds(windows.total() - elapsed) + " left";
}

game::AssistantCharacter* clerkOf() {
    auto* factory = game::CustomerFactory::TryInstance();
    return factory ? factory->clerkCharacter : nullptr;
}

bool playing() {
    auto* game = game::GameController::TryInstance();
    return game && game->IsLoopRunning();
}

// ---- guests' wishes

// "BlueRoom or ShellRoom": the rooms of a kind.
std::string roomsWithId(int id) {
    // Only the id is compared, so occupied, dirty and locked rooms are named too. An id of zero or
    // less means no wish and gives an empty string.
    auto* factory = game::CustomerFactory::TryInstance();
    std::string names;
    if (!factory || id <= 0) return names;
    for (auto* room : factory->restRooms)
        if (room && room->id == id) names += (names.empty() ? "" : " or ") + room->gameObject().name();
    return names;
}

// The room a guest wishes, or empty on a level whose guests wish none.
std::string wish(const game::CustomerController& guest) {
    // With no room wished, a companion alone still makes a wish: "a double room (with a
    // companion)". With one, it is added behind the names: "BlueRoom (with a companion)".
    std::string text = roomsWithId(guest.customerData.roomId);
    if (guest.customerData.follow > 0) text += text.empty() ? "a double room (with a companion)" : " (with a companion)";
    return text;
}

// ---- the clerk

// The stations of the works queued for the clerk, the running one first.
std::vector<std::string> queuedWork(const game::AssistantCharacter& clerk, bool& working) {
    // Only works are listed. Walks and empty places in the ring fail the cast to WorkCommand and
    // drop out, so a tap that queued a walk and a work shows as one station.
    std::vector<std::string> out;
    working = false;
    // `working` is set only when the first entry is the command now running; clerkLine needs it to
    // choose between "at" and "going to". A completed command that is still held as active does
    // not count.
    if (auto* active = dynamic_cast<game::WorkCommand*>(clerk.activeCommand.get()); active && active->machine &&
                                                                                      !active->IsCompleted()) {
        out.push_back(active->machine->gameObject().name());
        working = true;
    }
    const int size = clerk.RingSize();
    for (int i = 0; i < size; ++i) {
        // The queue is a ring that starts at firstIndex and wraps. With a size of 6 and firstIndex
        // 4 the places are read as 4, 5, 0, 1, 2, 3, which is the order the clerk will take them.
        auto& command = clerk.commands[static_cast<size_t>((clerk.firstIndex + i) % size)];
        if (auto* work = dynamic_cast<game::WorkCommand*>(command.get()); work && work->machine)
            out.push_back(work->machine->gameObject().name());
    }
    return out;
}

std::string clerkLine(const game::AssistantCharacter& clerk) {
    bool working = false;
    auto work = queuedWork(clerk, working);
    // The ring counts commands, the player counts taps: a ring of 6 takes 3 taps.
    const int takes = clerk.RingSize() / kCommandsPerTap;
    std::string line = "clerk: ";
    if (work.empty()) {
        line += "free";
    } else {
        line += (working ? "at " : "going to ") + work.front();
        if (work.size() > 1) {
            line += ", then";
            for (size_t i = 1; i < work.size(); ++i) line += (i > 1 ? ", " : " ") + work[i];
        }
    }
    // Counts up in whole taps until the clerk refuses. With places for 5 commands, asking for 2
    // and 4 succeeds and 6 fails, so the line says 2 more taps; a single leftover place is not
    // offered.
    int fits = 0;
    while (fits < takes && clerk.HasRoomFor((fits + 1) * kCommandsPerTap)) ++fits;
    if (fits == 0)
        line += " | " + RichText::Coloured("queue full", Colour::Red) + " (" + std::to_string(takes) + " taps)";
    else
        line += " | room for " + std::to_string(fits) + " more tap" + (fits > 1 ? "s" : "");
    return line;
}

// Each hand gets an entry, the empty ones too, so the line also shows how many items still fit:
// "hands: Water, empty".
std::string handsLine(const game::AssistantCharacter& clerk) {
    std::string line = "hands:";
    for (size_t i = 0; i < clerk.handItems.size(); ++i) {
        auto* food = clerk.handItems[i];
        line += (i ? ", " : " ") + (food && food->FoodId() > 0 ? itemName(food->FoodId()) : std::string("empty"));
    }
    return line;
}

// A missing clerk or an id of zero or less counts as not held, so callers need no checks of their
// own.
bool holds(const game::AssistantCharacter* clerk, int item) { return clerk && item > 0 && clerk->HaveItem(item); }

// ---- objects

std::string textOf(const engine::Weak<engine::ui::Text>& label) {
    // The label is a weak reference and may be gone; a dash then keeps the line's layout, as it
    // does for a label with no text yet.
    auto* text = label.get();
    return text && !text->text().empty() ? text->text() : "-";
}

// The values are taken from the level's own text labels and not computed again, so this line
// agrees with what the game displays.
std::string clockLine(const game::PlayState& play) {
    return "clock " + textOf(play.timeCountDown) + " | objective " + textOf(play.objectiveProgress) + "/" +
           textOf(play.objective) + " | guests to come " + textOf(play.customerCountDown);
}

// Patience is given for the first guest only, and only while that guest is really waiting. Wishes
// matter just at check-in. A full line may read "2 waiting, first green, 4 s left, with a
// companion: a room for two, wish BlueRoom; ShellRoom".
std::string lineOf(const std::vector<game::CustomerController*>& guests, bool checkIn) {
    if (guests.empty()) return "no one waiting";
    std::string text = std::to_string(guests.size()) + " waiting";
    // Remembers that the first guest's companion has been mentioned, so that the wishes below do
    // not say it twice.
    bool pairSaid = false;
    if (auto* head = guests.front(); head && head->IsWaiting()) {
        text += ", first " + patience(head->Windows(), head->timeEslapse, false);
        pairSaid = checkIn && head->customerData.follow == 1;
        if (pairSaid) text += ", with a companion: a room for two";
    }
    if (!checkIn) return text;
    std::string wishes;
    for (auto* guest : guests) {
        // The first guest's companion is said above; only the rooms it wishes are added.
        const bool said = pairSaid && guest == guests.front();
        // Entries may be null; such a guest adds no wish but is still in the count of those
        // waiting.
        auto w = !guest ? std::string() : said ? roomsWithId(guest->customerData.roomId) : wish(*guest);
        if (!w.empty()) wishes += (wishes.empty() ? "" : "; ") + w;
    }
    if (!wishes.empty()) text += ", " + std::string(guests.size() > 1 ? "wish " : "wishes ") + wishes;
    return text;
}

std::string roomState(const game::RestRoom& room) {
    if (!room.isMachineUnlocked) return "locked";
    std::string kind = room.isDoubleTable ? "double " : "";
    // Free and dirty rooms are answered inside the switch. An occupied one leaves it, since its
    // text depends on the guest and the order.
    switch (room.state) {
        case game::RoomState::Idle: return kind + "room free";
        case game::RoomState::Dirt:
            return room.cleanItemId > 0 ? "dirty, needs " + itemName(room.cleanItemId) + " to clean" : std::string("dirty");
        case game::RoomState::Occupied: break;
    }
    // The guest is a weak reference; once it is gone the room is still called occupied, just
    // without the companion.
    auto* guest = room.currentCustomer.get();
    const std::string occupied = guest && guest->Follower() ? "occupied by a guest and a companion" : "occupied";
    // An order id of zero or less means nothing is ordered yet, so there is no order patience to
    // show.
    if (room.currentActiveOrder <= 0) return occupied + ", guest settling in";
    return occupied + ", orders " + itemName(room.currentActiveOrder) + " (" +
           patience(room.OrderWindows(), room.timeWaitEslapse, true) + ")";
}

std::string slotState(const game::KitchenSlot& slot) {
    // The lock belongs to the kitchen and not to the slot, so it is read from there.
    if (slot.kitchen && !slot.kitchen->isMachineUnlocked) return "locked";
    const int food = slot.CurrentFoodId();
    if (food <= 0) return "empty";
    // The slot holds either the raw item or its result, and comparing ids tells which. With
    // conditionItemId 5 and itemId 6, food 5 is cooking, 6 is ready and 0 is an empty slot.
    if (food != slot.conditionItemId) return RichText::Coloured(itemName(food) + " ready", Colour::Green);
    std::string text = "cooking " + itemName(food);
    if (slot.timeRemain > 0) text += ", " + seconds(slot.timeRemain) + " left";
    return text;
}

// "Patty → Burger" of a station that turns one item into another, "makes Water" of a source.
std::string recipe(game::MachineBase& station) {
    // Concrete station types are tried before the interfaces, so a station that matches both gets
    // the more exact words. A new type with its own recipe has to go above the interface checks.
    auto arrow = [](int from, int to) { return itemName(from) + " → " + itemName(to); };
    if (auto* slot = dynamic_cast<game::KitchenSlot*>(&station)) return arrow(slot->conditionItemId, slot->itemId);
    if (auto* topping = dynamic_cast<game::ToppingMachine*>(&station))
        return topping->conditionItemId > 0 ? arrow(topping->conditionItemId, topping->itemId) : "makes " + itemName(topping->itemId);
    // The two lists are paired by position, and the loop stops at the end of the shorter one.
    if (auto* cheese = dynamic_cast<game::CheeseMachine*>(&station)) {
        std::string text;
        for (size_t i = 0; i < cheese->conditionItemId.size() && i < cheese->itemId.size(); ++i)
            text += (i ? ", " : "") + arrow(cheese->conditionItemId[i], cheese->itemId[i]);
        return text;
    }
    if (auto* water = dynamic_cast<game::WaterMachine*>(&station)) return "makes " + itemName(water->itemId);
    if (auto* manual = dynamic_cast<game::WaterManualMachine*>(&station)) return "makes " + itemName(manual->itemId);
    if (auto* kebab = dynamic_cast<game::KebabMachine*>(&station)) return "makes " + itemName(kebab->itemId);
    // A Kitchen is kept out here even if it refills, and goes on to the ITakeAway test below.
    if (auto* refill = dynamic_cast<game::IRefillMachine*>(&station); refill && !dynamic_cast<game::Kitchen*>(&station))
        return refill->ItemId() > 0 ? "gives " + itemName(refill->ItemId()) : std::string();
    if (auto* source = dynamic_cast<game::ITakeAway*>(&station); source && source->GetItemId() > 0)
        return "gives " + itemName(source->GetItemId());
    // Empty tells objectLine to leave out the brackets after the name.
    return {};
}

// The first match wins, so the order is a ranking: lock, then running work, then finished food,
// then a line of guests. A station that is working shows the time left even if it has food ready.
// Slots go first because their lock and progress are read in their own way.
std::string stationState(game::MachineBase& station) {
    if (auto* slot = dynamic_cast<game::KitchenSlot*>(&station)) return slotState(*slot);
    if (!station.isMachineUnlocked) return "locked";
    if (station.timeRemain > 0) return "working, " + seconds(station.timeRemain) + " left";
    if (auto* water = dynamic_cast<game::WaterMachine*>(&station); water && water->FoodCount() > 0)
        return RichText::Coloured(std::to_string(water->FoodCount()) + " " + itemName(water->itemId) + " ready", Colour::Green);
    if (auto* source = dynamic_cast<game::ITakeAway*>(&station); source && source->HasFood())
        return RichText::Coloured(itemName(source->GetItemId()) + " ready", Colour::Green);
    if (auto* queue = dynamic_cast<game::IQueueMachine*>(&station); queue && !queue->QueueCustomers().empty())
        return std::to_string(queue->QueueCustomers().size()) + " in line";
    return "idle";
}

// " [clerk 1+3]": where the object stands in the clerk's queue.
std::string tagOf(engine::GameObject& object) {
    // The tag is looked for among the object's children as well. No tag, or one without contents,
    // means that the object is not in the clerk's queue.
    auto* tag = object.getComponentInChildren<game::CommandIndexTag>();
    if (!tag || tag->tagContents.empty()) return {};
    return " [clerk " + tag->Text() + "]";
}

std::string objectLine(engine::GameObject& object, const game::CustomerFactory* factory) {
    const auto& name = object.name();
    // Desks are known by their object name alone and are tested before the components, because
    // their line comes from the factory's waiting lists. Without a factory they are described like
    // any other object.
    if (factory && name == kCheckInDesk) return name + ": " + lineOf(factory->waitingCustomers, true) + tagOf(object);
    if (factory && name == kCheckOutDesk) return name + ": " + lineOf(factory->waitingOutCustomers, false) + tagOf(object);
    // Rooms come before the general station test, so they are described by guest and order and not
    // as a machine.
    if (auto* room = object.getComponent<game::RestRoom>()) return name + ": " + roomState(*room) + tagOf(object);
    if (auto* station = object.getComponent<game::MachineBase>()) {
        auto what = recipe(*station);
        return name + (what.empty() ? "" : " (" + what + ")") + ": " + stationState(*station) + tagOf(object);
    }
    return name;
}

// While a tutorial step waits, only the object it points at takes a tap; the others show unlettered.
void readObjects(const engine::Scene& scene, const game::TutorialStep* tutorial, FrameModel& frame, FrameTargets& targets) {
    auto* factory = game::CustomerFactory::TryInstance();
    const bool masked = tutorial && tutorial->WaitsForTap();
    // If the waiting step points at no object, this stays null, no object equals it, and the whole
    // board goes unlettered.
    const engine::GameObject* open = masked ? AnswerOf(*tutorial).object : nullptr;
    for (size_t i = 0; i < scene.rootCount(); ++i)
        for (auto* selectable : scene.root(i).getComponentsInChildren<engine::Selectable>()) {
            auto& object = selectable->gameObject();
            // A masked object is listed but gets no target, so no letter can reach it.
            if (masked && &object != open) {
                frame.unlettered.push_back(objectLine(object, factory));
                continue;
            }
            frame.objects.push_back(objectLine(object, factory));
            // Must grow in step with frame.objects: ObjectKey letters the line by its index there,
            // and the same index has to find this target. An entry added to only one of them would
            // send later letters to the wrong object.
            targets.objects.emplace_back(object);
        }
}

std::string roomChoiceLine(const game::CustomerFactory& factory) {
    // There may be no active guest although rooms are lit; the line then keeps its general wording
    // and names no wish.
    auto* guest = factory.ActiveCustomer();
    const bool pair = guest && guest->customerData.follow == 1;
    // The time left is the focus length less the time since timeStamp: a focus of 5 s begun 1.8 s
    // ago would show "3.2 s left".
    std::string line = std::string(pair ? "a guest with a companion waits for a room: tap a free room for two"
                                        : "a guest waits for a room: tap a free room") +
                       " (" + tenths(game::CustomerFactory::kRoomFocusSeconds - (engine::Time::time() - factory.timeStamp)) +
                       " left)";
    if (guest) {
        // A pair's need for a room for two is said above; only the rooms it wishes are added.
        auto w = pair ? roomsWithId(guest->customerData.roomId) : wish(*guest);
        if (!w.empty()) line += ", wishes " + w;
    }
    return RichText::Coloured(line, Colour::Yellow);
}

// ---- refusals

// Only said of a clerk with nothing queued: a queued tap may bring the item first.
std::string needs(const game::AssistantCharacter* clerk, int item, const std::string& what) {
    bool working = false;
    // Empty means no objection: nothing is needed, the clerk has it, or work is still queued.
    if (item <= 0 || holds(clerk, item) || (clerk && !queuedWork(*clerk, working).empty())) return {};
    return what + " takes " + itemName(item) + "; the clerk holds none";
}

// Expects the caller to have checked that the level runs. The room's state decides what a tap
// would mean: placing a guest, cleaning, or serving an order.
std::string roomRefusal(const game::RestRoom& room, const game::AssistantCharacter* clerk) {
    auto* factory = game::CustomerFactory::TryInstance();
    const auto& name = room.gameObject().name();
    switch (room.state) {
        case game::RoomState::Idle: {
            auto* guest = factory ? factory->ActiveCustomer() : nullptr;
            if (!guest) return "no guest waits for a room: tap the desk, then a room while rooms light up";
            // Only a lack of space is refused here; a guest's wish for a certain room does not
            // turn another one down.
            if (guest->customerData.follow > 0 && !room.isDoubleTable)
                return "this guest comes with a companion: " + name + " is not a double room";
            return {};
        }
        case game::RoomState::Dirt: return needs(clerk, room.cleanItemId, name);
        case game::RoomState::Occupied: break;
    }
    // While a guest is waiting to be given a room, a tap is taken as that choice, so this comes
    // before the checks on the order.
    if (factory && factory->ActiveCustomer()) return name + " is not free";
    if (room.currentActiveOrder <= 0) return "the guest in " + name + " has not ordered yet";
    return needs(clerk, room.currentActiveOrder, "the guest in " + name);
}

std::string deskRefusal(const std::string& name, const game::CustomerFactory& factory) {
    // Any name other than the check-in desk is taken as check-out, so the caller must pass one of
    // the two desk names.
    const bool in = name == kCheckInDesk;
    const auto& waiting = in ? factory.waitingCustomers : factory.waitingOutCustomers;
    if (waiting.empty()) return std::string("no guest is waiting at the ") + (in ? "check-in" : "check-out") + " desk";
    return {};
}

std::string stationRefusal(game::MachineBase& station, game::AssistantCharacter* clerk) {
    const auto& name = station.gameObject().name();
    if (auto* slot = dynamic_cast<game::KitchenSlot*>(&station)) {
        if (slot->kitchen && !slot->kitchen->isMachineUnlocked) return name + " is locked";
        const int food = slot->CurrentFoodId();
        // An empty slot takes the raw item, so the clerk has to bring it. A slot with finished
        // food needs a free hand instead, which is why the hands are only checked further down.
        if (food <= 0) return needs(clerk, slot->conditionItemId, name);
        if (food == slot->conditionItemId) return name + " is still cooking";
        if (clerk && !clerk->CanHoldItem()) return "the clerk's hands are full";
        return {};
    }
    if (!station.isMachineUnlocked) return name + " is locked";
    // A topping station without a condition item passes an id of zero or less, and needs() then
    // finds nothing to object to.
    if (auto* topping = dynamic_cast<game::ToppingMachine*>(&station)) return needs(clerk, topping->conditionItemId, name);
    if (auto* cheese = dynamic_cast<game::CheeseMachine*>(&station)) {
        // Any one of the accepted items is enough. When the clerk holds none of them, the refusal
        // names only the first.
        for (int item : cheese->conditionItemId)
            if (holds(clerk, item)) return {};
        return cheese->conditionItemId.empty() ? std::string() : needs(clerk, cheese->conditionItemId.front(), name);
    }
    // These kinds put an item into the clerk's hands, so full hands stop the tap. Other stations
    // are not held back by them.
    const bool gives = dynamic_cast<game::WaterMachine*>(&station) || dynamic_cast<game::ITakeAway*>(&station) ||
                       dynamic_cast<game::KebabMachine*>(&station);
    if (gives && clerk && !clerk->CanHoldItem()) return "the clerk's hands are full";
    return {};
}

// The MISSING text ends in a space on purpose: BubblesSince puts the item's name right behind it.
const char* bubbleWords(game::BubbleType type) {
    switch (type) {
        case game::BubbleType::FULLHAND: return "the clerk's hands are full";
        case game::BubbleType::WORKING: return "that station is busy";
        case game::BubbleType::MISSING: return "the clerk lacks ";
        case game::BubbleType::NOROOM: return "no free room for the first guest";
    }
    return "";
}

}  // namespace

void LevelBoard::Read(engine::Engine& engine, const game::TutorialStep* tutorial, FrameModel& frame, FrameTargets& targets) {
    auto* machines = engine.findObjectOfType<game::ScreenMachines>();
    // In the lobby, or before the level's objects exist, the frame and targets are left as they
    // were.
    if (!machines || !game::GameController::TryInstance() || machines->Main().isInState(screens::LobbyState)) return;
    // The order of these pushes is the order on the board: clock, hands, clerk, then the room
    // choice while rooms are lit.
    if (auto* play = engine.findObjectOfType<game::PlayState>(true)) frame.level.push_back(clockLine(*play));
    if (auto* clerk = engine.findObjectOfType<game::AssistantCharacter>()) {
        frame.level.push_back(handsLine(*clerk));
        frame.level.push_back(clerkLine(*clerk));
    }
    if (auto* factory = game::CustomerFactory::TryInstance(); factory && factory->IsShowingRoomFocusEffect())
        frame.level.push_back(roomChoiceLine(*factory));
    if (auto* scene = engine.activeScene()) readObjects(*scene, tutorial, frame, targets);
}

// The general reasons come first, then those of the object. An empty result means only that none
// of these checks found a reason.
std::string LevelBoard::WhyNot(engine::GameObject& object) {
    if (!playing()) return "the level is not running";
    auto* clerk = clerkOf();
    auto* factory = game::CustomerFactory::TryInstance();
    if (auto* room = object.getComponent<game::RestRoom>()) {
        // Giving a guest a free room is judged without looking at the clerk's queue, so a full
        // queue does not hide the real reason. Dirty and occupied rooms need the clerk and go
        // through the queue check first.
        if (room->state == game::RoomState::Idle) return roomRefusal(*room, clerk);
        if (clerk && !clerk->CanAddCommand()) return "the clerk's queue is full: wait till he ends a task";
        return roomRefusal(*room, clerk);
    }
    if (clerk && !clerk->CanAddCommand()) return "the clerk's queue is full: wait till he ends a task";
    // As in objectLine, desks are picked by name before the station test, so an empty line of
    // guests is what gets reported.
    if (factory && (object.name() == kCheckInDesk || object.name() == kCheckOutDesk)) return deskRefusal(object.name(), *factory);
    if (auto* station = object.getComponent<game::MachineBase>()) return stationRefusal(*station, clerk);
    return {};
}

// Take this before the action whose complaints are wanted. Without a clerk it is 0.
size_t LevelBoard::BubbleCount(engine::Engine& engine) {
    auto* clerk = engine.findObjectOfType<game::AssistantCharacter>();
    return clerk ? clerk->bubbleHistory.size() : 0;
}

std::string LevelBoard::BubblesSince(engine::Engine& engine, size_t seen) {
    auto* clerk = engine.findObjectOfType<game::AssistantCharacter>();
    if (!clerk) return {};
    std::string out;
    // `seen` is the earlier count and so also the index of the first new entry: with 3 seen and 5
    // in the history, entries 3 and 4 are joined by "; ". If the history is now shorter than
    // `seen`, nothing is returned.
    for (size_t i = seen; i < clerk->bubbleHistory.size(); ++i) {
        const auto& [type, item] = clerk->bubbleHistory[i];
        std::string words = bubbleWords(type);
        if (type == game::BubbleType::MISSING) words += item > 0 ? itemName(item) : std::string("the item");
        out += (out.empty() ? "" : "; ") + words;
    }
    return out;
}

}  // namespace app
