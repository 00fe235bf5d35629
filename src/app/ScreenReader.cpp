/*
 * Turns the loaded scenes into a text frame and the targets its entries act on. Read starts from
 * empty structures and stops at the first thing that hides the rest: a loading bar, then an
 * account overlay. Otherwise it reads the screen machines, the testers' panel and the level, or
 * the bare scene when there are no machines. Buttons and objects are appended to frame and targets
 * together, so the same index means the same thing in both, and a new helper must keep that
 * pairing.
 */
#include "app/ScreenReader.h"
#include "app/TutorialPolicy.h"

#include <cmath>

#include "data/DataController.h"
#include "data/HotelDataController.h"
#include "data/SceneController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Selectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "screens/CheatButton.h"
#include "screens/CurrencyState.h"
#include "screens/PanelLayer.h"
#include "screens/PlayState.h"
#include "screens/PopupHolder.h"
#include "screens/QueuePopupController.h"
#include "screens/SaveProgressPanel.h"
#include "screens/TutorialStep.h"
#include "screens/ScreenMachines.h"
#include "services/AccountTransactionController.h"
#include "simulation/AssistantCharacter.h"
#include "simulation/CustomerController.h"
#include "simulation/CustomerFactory.h"
#include "simulation/Food.h"
#include "simulation/GameController.h"
#include "simulation/MachineBase.h"
#include "simulation/PatienceWindows.h"
#include "simulation/RestRoom.h"
#include "simulation/stations/Kitchen.h"
#include "simulation/stations/KitchenSlot.h"
#include "simulation/stations/WaterMachine.h"

namespace app {

namespace screens = game::screens;

namespace {

constexpr const char* kCheckInDesk = "CheckInDesk";
constexpr const char* kCheckOutDesk = "CheckOutDesk";

// Whole seconds, rounded up, so a frame changes about once a second rather than every redraw.
std::string seconds(double value) { return std::to_string(value > 0 ? static_cast<long>(std::ceil(value)) : 0L) + " s"; }

std::string itemName(int id) {
    // Without a hotel table, a known id or a name for the item, the id itself is shown, so 7 reads
    // as "item 7".
    auto* hotels = game::HotelDataController::TryInstance();
    auto* item = hotels ? hotels->GetItemDataById(id) : nullptr;
    if (item && !item->name.empty()) return item->name;
    return "item " + std::to_string(id);
}

const char* windowName(game::PatienceWindow window) {
    switch (window) {
        case game::PatienceWindow::Green: return "green";
        case game::PatienceWindow::Yellow: return "yellow";
        case game::PatienceWindow::Red: return "red";
    }
    return "?";
}

// "green, 4.2 s left" of a wait in its windows.
std::string patience(const game::PatienceWindows& windows, float elapsed, bool order) {
    // The order flag picks which of the two lookups names the window; the time left is taken from
    // the same total either way.
    auto window = order ? windows.orderServedAt(elapsed) : windows.servedAt(elapsed);
    // With a total of 20 and 15.8 elapsed, 4.2 is left and reads as "5 s"; past the total it stays
    // at "0 s".
    return std::string(windowName(window)) + ", " + seconds(windows.total() - elapsed) + " left";
}

// ---- currency bar

std::string labelOr(const engine::Weak<engine::ui::Text>& label, int fallback) {
    // The text on the bar wins over the stored number, which stands in when the label is gone or
    // blank.
    if (auto* text = label.get(); text && !text->text().empty()) return text->text();
    return std::to_string(fallback);
}

std::string currencyLine() {
    auto* data = game::DataController::TryInstance();
    // An empty line means there is no game data to read.
    if (!data || !data->HasGameData()) return {};
    std::string hearts = std::to_string(data->Heart()), coins = std::to_string(data->Coin()),
                gems = std::to_string(data->Gem());
    // A hidden bar is not read, so the line then shows the stored numbers.
    if (auto* bar = game::CurrencyState::TryInstance(); bar && bar->isActiveAndEnabled()) {
        hearts = labelOr(bar->heartCount, data->Heart());
        coins = labelOr(bar->coinCount, data->Coin());
        gems = labelOr(bar->gemCount, data->Gem());
    }
    if (data->UnlimitedHeartDuration() > 0) hearts += " (unlimited " + std::to_string(data->UnlimitedHeartDuration()) + " s)";
    return "hearts " + hearts + " | coins " + coins + " | gems " + gems;
}

// ---- screens

void addTexts(const engine::GameObject& root, std::vector<std::string>& texts) {
    for (auto* text : root.getComponentsInChildren<engine::ui::Text>())
        if (text->shown() && !text->text().empty()) texts.push_back(text->gameObject().name() + ": " + text->text());
}

// Appends the buttons that take a press and the active input fields under root. A button's label
// and target go in as a pair, and one that takes no press gets neither, which keeps the two lists
// in step.
void addButtons(const engine::GameObject& root, FrameModel& frame, FrameTargets& targets) {
    for (auto* button : root.getComponentsInChildren<engine::ui::Button>()) {
        if (!button->accepts()) continue;
        const auto& name = button->gameObject().name();
        frame.buttons.push_back(ScreenReader::ButtonLabel(name));
        targets.buttons.push_back({engine::Weak<engine::ui::Button>(button), name});
    }
    for (auto* field : root.getComponentsInChildren<engine::ui::InputField>()) {
        if (!field->isActiveAndEnabled()) continue;
        const auto& name = field->gameObject().name();
        frame.fields.push_back(name + ": " + field->text() + (field->readOnly ? " (to copy)" : ""));
        if (field->accepts() && !field->readOnly) targets.fields.push_back({engine::Weak<engine::ui::InputField>(field), name});
    }
}

// A shown state's texts, and its buttons when nothing lies on top of it.
void addState(const char* machineName, const engine::Fsm& machine, FrameModel& frame, FrameTargets& targets,
              bool covered) {
    // Not checked for null: callers ask shows() first, which requires a current state.
    auto* state = machine.current();
    FrameModel::Screen screen{machineName, machine.currentName(), {}};
    if (machine.currentName() != screens::PlayState) addTexts(*state, screen.texts);  // the level lines show those
    frame.screens.push_back(std::move(screen));
    if (!covered) addButtons(*state, frame, targets);
}

// A state no screen is built for shows nothing.
bool shows(const engine::Fsm& machine) {
    return machine.current() && machine.currentName() != screens::EmptyState &&
           game::ScreenMachines::HasScreen(machine, machine.currentName());
}

// The floating panels (reward panels, dialogs, summaries), oldest first; props and effects,
// which carry no text or button, are not panels.
std::vector<engine::GameObject*> shownPanels(const engine::Engine& engine) {
    std::vector<engine::GameObject*> out;
    auto* layer = engine.findObjectOfType<game::PanelLayer>();
    if (!layer || !layer->isActiveAndEnabled()) return out;
    auto& holder = layer->gameObject();
    // Child order serves as stacking order: addOverlays takes the last entry as the topmost.
    for (size_t i = 0; i < holder.childCount(); ++i) {
        auto& panel = holder.child(i);
        if (panel.activeInHierarchy() && (panel.getComponentInChildren<engine::ui::Button>() || panel.getComponentInChildren<engine::ui::Text>()))
            out.push_back(&panel);
    }
    return out;
}

std::vector<engine::GameObject*> shownPopups() {
    std::vector<engine::GameObject*> out;
    auto* queue = game::QueuePopupController::TryInstance();
    if (!queue || !queue->isActiveAndEnabled()) return out;
    auto& holder = queue->gameObject();
    // A placeholder only stands for a screen of a machine, which is read there.
    for (size_t i = 0; i < holder.childCount(); ++i)
        if (holder.child(i).activeInHierarchy() && !holder.child(i).getComponent<game::PopupHolder>())
            out.push_back(&holder.child(i));
    return out;
}

// An overlay's name without the id its object carries ("PackPopup_hotel_starter_1" -> "PackPopup").
std::string overlayName(const std::string& objectName) {
    const auto cut = objectName.find('_');
    // A name that starts with an underscore is kept whole, since cutting at 0 would leave nothing.
    return cut == 0 || cut == std::string::npos ? objectName : objectName.substr(0, cut);
}

void addOverlays(const char* kind, const std::vector<engine::GameObject*>& shown, bool covered, FrameModel& frame,
                 FrameTargets& targets) {
    for (auto* overlay : shown) {
        FrameModel::Screen screen{kind, overlayName(overlay->name()), {}};
        addTexts(*overlay, screen.texts);
        frame.screens.push_back(std::move(screen));
        // Only the last overlay of the group can be pressed, and only when the caller says nothing
        // lies above the group.
        if (!covered && overlay == shown.back()) addButtons(*overlay, frame, targets);
    }
}

// The tutorial step on screen: a step held back behind the lobby's popups shows nothing yet.
game::TutorialStep* ShownStep(const engine::Engine& engine) {
    auto* step = app::ShownTutorialStep(engine);
    // Callers treat null as no tutorial, so a pending step neither covers the screens nor masks
    // the level's objects.
    return step && !step->Pending() ? step : nullptr;
}

// What the shown tutorial step points at and what moves it on. While it waits its mask lets
// through only its own button or the one object it points at.
void readTutorial(const game::TutorialStep& step, FrameModel& frame, FrameTargets& targets) {
    std::string line = "tutorial";
    // The pointer is a child named Hand with a text on the same object; a removed or inactive
    // child is skipped.
    for (auto& child : step.childs)
        if (auto* o = child.get(); o && o->activeSelf() && o->name() == "Hand")
            if (auto* text = o->getComponent<engine::ui::Text>()) line += ": points at " + text->text();
    const auto answer = AnswerOf(step);
    if (!step.WaitsForTap()) {
        line += " (the game runs on)";
    } else if (answer.object) {
        line += "; tap " + answer.object->name() + " to go on";
    } else if (auto* button = answer.button) {
        // A button inside the step was already offered by addOverlays in readMachines, so only one
        // that lies elsewhere is added here, and only if it takes a press.
        const bool own = button->parent() && button->getComponentInParent<game::TutorialStep>() == &step;
        if (!own)
            if (auto* b = button->getComponent<engine::ui::Button>(); b && b->accepts()) {
                frame.buttons.push_back(ScreenReader::ButtonLabel(button->name()));
                targets.buttons.push_back({engine::Weak<engine::ui::Button>(b), button->name()});
            }
        line += "; press " + ScreenReader::ButtonLabel(button->name()) + " to go on";
    }
    frame.tutorial = line;
}

// The panels lie on top of the popups of the lobby's queue, which lie on top of the second sub
// machine, on top of the sub machine, on top of the main one; only the top one's buttons can be
// pressed.
void readMachines(const engine::Engine& engine, const game::ScreenMachines& machines, FrameModel& frame,
                  FrameTargets& targets) {
    const auto panels = shownPanels(engine);
    const auto popups = shownPopups();
    // A tutorial step that waits for its tap lies over everything and takes the only taps.
    auto* tutorial = ShownStep(engine);
    const bool tutorialWaits = tutorial && tutorial->WaitsForTap();
    const bool over = !popups.empty() || !panels.empty() || tutorialWaits;
    const bool sub2 = shows(machines.Sub2()), sub = shows(machines.Sub());
    // Each state is covered by whatever shows above it: with a sub state and no overlay, the main
    // state gives only its texts, while the sub state gives texts and buttons.
    if (shows(machines.Main())) addState(screens::kMainMachine, machines.Main(), frame, targets, sub || sub2 || over);
    if (sub) addState(screens::kSubMachine, machines.Sub(), frame, targets, sub2 || over);
    if (sub2) addState(screens::kSub2Machine, machines.Sub2(), frame, targets, over);
    addOverlays("Popup", popups, !panels.empty(), frame, targets);
    addOverlays("Panel", panels, tutorialWaits, frame, targets);
    if (tutorial) {
        // A list of one makes the step its own topmost overlay; its buttons count only while it
        // waits for a tap.
        addOverlays("Tutorial", std::vector<engine::GameObject*>{&tutorial->gameObject()}, !tutorialWaits, frame, targets);
        readTutorial(*tutorial, frame, targets);
    }
    // Past this point the main state is the top layer, so its pause button can be offered.
    if (sub || sub2 || over) return;
    if (auto* play = machines.Main().isInState(screens::PlayState) ? machines.Main().current() : nullptr)
        if (auto* state = play->getComponent<game::PlayState>(); state && state->pauseBtn)
            if (auto* button = state->pauseBtn->getComponent<engine::ui::Button>(); button && button->accepts())
                targets.pause = button;
}

// The sign-in overlay and the save-progress panel lie over every screen; only their buttons can be
// pressed while they show.
bool readAccount(engine::Engine& engine, FrameModel& frame, FrameTargets& targets) {
    // Stays null when neither overlay shows, or when the active account overlay has no panel
    // object; Read then goes on to the screens.
    engine::GameObject* top = nullptr;
    if (auto* account = game::AccountTransactionController::TryInstance(); account && account->isOverlayActive)
        top = account->panel.get();
    else if (auto* panel = engine.findObjectOfType<game::SaveProgressPanel>(); panel && !panel->IsClosing())
        top = &panel->gameObject();
    if (!top) return false;
    FrameModel::Screen screen{"", top->name(), {}};
    addTexts(*top, screen.texts);
    frame.screens.push_back(std::move(screen));
    addButtons(*top, frame, targets);
    return true;
}

// The testers' panel floats beside every screen; its buttons and fields always take keys.
void readCheat(const engine::Engine& engine, FrameModel& frame, FrameTargets& targets) {
    auto* cheat = engine.findObjectOfType<game::CheatButton>();
    if (!cheat) return;
    FrameModel::Screen screen{"", cheat->gameObject().name(), {}};
    addTexts(cheat->gameObject(), screen.texts);
    frame.screens.push_back(std::move(screen));
    // The covering rules do not apply here. As Read calls this after readMachines, these buttons
    // come after those of the screens.
    addButtons(cheat->gameObject(), frame, targets);
}

// Reads a scene without screen machines as one screen: no layers are told apart, so the texts and
// buttons under each root are taken.
void readScene(const engine::Scene& scene, FrameModel& frame, FrameTargets& targets) {
    FrameModel::Screen screen{"", scene.name(), {}};
    for (size_t i = 0; i < scene.rootCount(); ++i) addTexts(scene.root(i), screen.texts);
    frame.screens.push_back(std::move(screen));
    for (size_t i = 0; i < scene.rootCount(); ++i) addButtons(scene.root(i), frame, targets);
}

// ---- level

std::string textOf(const engine::Weak<engine::ui::Text>& label) {
    // A dash stands in for a label that is gone or blank, so the clock line keeps its shape, as in
    // "objective -/-".
    auto* text = label.get();
    return text && !text->text().empty() ? text->text() : "-";
}

std::string clockLine(const game::PlayState& play) {
    return "clock " + textOf(play.timeCountDown) + " | objective " + textOf(play.objectiveProgress) + "/" +
           textOf(play.objective) + " | guests to come " + textOf(play.customerCountDown);
}

std::string handsLine(const game::AssistantCharacter& clerk) {
    std::string line = "hands:";
    for (size_t i = 0; i < clerk.handItems.size(); ++i) {
        auto* food = clerk.handItems[i];
        // A missing food and one without a positive id both read as "empty", so the position in
        // the line still matches the hand slot.
        line += (i ? ", " : " ") + (food && food->FoodId() > 0 ? itemName(food->FoodId()) : std::string("empty"));
    }
    return line;
}

std::string lineOf(const std::vector<game::CustomerController*>& guests) {
    if (guests.empty()) return "no one waiting";
    std::string text = std::to_string(guests.size()) + " waiting";
    // Patience and companion are told only for the guest at the front, and only while it is
    // waiting; otherwise a line of three reads just "3 waiting".
    if (auto* head = guests.front(); head && head->IsWaiting()) {
        text += ", first " + patience(head->Windows(), head->timeEslapse, false);
        if (head->customerData.follow == 1) text += ", with a companion: a room for two";
    }
    return text;
}

std::string roomState(const game::RestRoom& room) {
    // The lock comes first, so a locked room's state is not shown.
    if (!room.isMachineUnlocked) return "locked";
    switch (room.state) {
        case game::RoomState::Idle: return room.isDoubleTable ? "room idle, for two" : "room idle";
        case game::RoomState::Dirt:
            return room.cleanItemId > 0 ? "dirty, needs " + itemName(room.cleanItemId) : std::string("dirty");
        case game::RoomState::Occupied: break;
    }
    auto* guest = room.currentCustomer.get();
    const std::string occupied = guest && guest->Follower() ? "occupied by a guest and a companion" : "occupied";
    // Zero or less means no open order, so there is no patience to show.
    if (room.currentActiveOrder <= 0) return occupied;
    return occupied + ", wants " + itemName(room.currentActiveOrder) + " (" +
           patience(room.OrderWindows(), room.timeWaitEslapse, true) + ")";
}

std::string slotState(const game::KitchenSlot& slot) {
    // A slot takes its lock from its kitchen; one without a kitchen is not reported as locked.
    if (slot.kitchen && !slot.kitchen->isMachineUnlocked) return "locked";
    const int food = slot.CurrentFoodId();
    if (food <= 0) return "empty";
    // While cooking, the slot's food id equals its conditionItemId; another positive id is a
    // finished dish. With conditionItemId 12, food 12 is cooking and food 15 is ready.
    if (food != slot.conditionItemId) return itemName(food) + " ready";
    std::string text = "cooking " + itemName(food);
    if (slot.timeRemain > 0) text += ", " + seconds(slot.timeRemain) + " left";
    return text;
}

std::string stationState(game::MachineBase& station) {
    // Kitchen slots go first because their lock is read from the kitchen and not from their own
    // flag.
    if (auto* slot = dynamic_cast<game::KitchenSlot*>(&station)) return slotState(*slot);
    if (!station.isMachineUnlocked) return "locked";
    // Work in progress hides ready food and guests in line: the tests run in order and the first
    // match wins.
    if (station.timeRemain > 0) return "working, " + seconds(station.timeRemain) + " left";
    // Each cast gives null for a station that is not of that type, and its branch is then skipped.
    // Water is tried before the general food source because its branch also tells the count.
    if (auto* water = dynamic_cast<game::WaterMachine*>(&station); water && water->FoodCount() > 0)
        return std::to_string(water->FoodCount()) + " " + itemName(water->itemId) + " ready";
    if (auto* source = dynamic_cast<game::ITakeAway*>(&station); source && source->HasFood())
        return itemName(source->GetItemId()) + " ready";
    if (auto* queue = dynamic_cast<game::IQueueMachine*>(&station); queue && !queue->QueueCustomers().empty())
        return std::to_string(queue->QueueCustomers().size()) + " in line";
    return "idle";
}

std::string objectLine(engine::GameObject& object, const game::CustomerFactory* factory) {
    const auto& name = object.name();
    if (factory && name == kCheckInDesk) return name + ": " + lineOf(factory->waitingCustomers);
    if (factory && name == kCheckOutDesk) return name + ": " + lineOf(factory->waitingOutCustomers);
    if (auto* room = object.getComponent<game::RestRoom>()) return name + ": " + roomState(*room);
    if (auto* station = object.getComponent<game::MachineBase>()) return name + ": " + stationState(*station);
    return name;
}

// While a tutorial step waits, only the object it points at takes a tap; the others show unlettered.
void readObjects(const engine::Scene& scene, const game::TutorialStep* tutorial, FrameModel& frame, FrameTargets& targets) {
    auto* factory = game::CustomerFactory::TryInstance();
    const bool masked = tutorial && tutorial->WaitsForTap();
    // Null when the step waits for a button instead, and then no object takes a tap.
    const engine::GameObject* open = masked ? AnswerOf(*tutorial).object : nullptr;
    for (size_t i = 0; i < scene.rootCount(); ++i)
        for (auto* selectable : scene.root(i).getComponentsInChildren<engine::Selectable>()) {
            auto& object = selectable->gameObject();
            if (masked && &object != open) {
                // Goes to the level lines and not to the objects, so it uses up no index and has
                // no target.
                frame.level.push_back("      " + objectLine(object, factory));
                continue;
            }
            frame.objects.push_back(objectLine(object, factory));
            targets.objects.emplace_back(object);
        }
}

void readLevel(engine::Engine& engine, const game::ScreenMachines& machines, FrameModel& frame, FrameTargets& targets) {
    // No level is read without a game controller, nor in the lobby even if a controller exists.
    if (!game::GameController::TryInstance() || machines.Main().isInState(screens::LobbyState)) return;
    // The argument lets the search find an inactive PlayState too, so the clock line does not
    // depend on that state being shown.
    if (auto* play = engine.findObjectOfType<game::PlayState>(true)) frame.level.push_back(clockLine(*play));
    auto* clerk = engine.findObjectOfType<game::AssistantCharacter>();
    if (clerk) frame.level.push_back(handsLine(*clerk));
    if (auto* factory = game::CustomerFactory::TryInstance(); factory && factory->IsShowingRoomFocusEffect()) {
        auto* guest = factory->ActiveCustomer();
        frame.level.push_back(guest && guest->customerData.follow == 1
                                  ? "a guest with a companion waits for a room: tap a free room for two"
                                  : "a guest waits for a room: tap a free room");
    }
    // Only the newest bubble counts, and the history is tested for being empty before back() is
    // called.
    if (clerk && clerk->IsBubbleShown() && !clerk->bubbleHistory.empty() &&
        clerk->bubbleHistory.back().first == game::BubbleType::NOROOM)
        frame.level.push_back("the clerk: no free room for the first guest");
    // Uses ShownStep as readMachines does, so the mask on the objects and the tutorial line follow
    // the same step.
    if (auto* scene = engine.activeScene()) readObjects(*scene, ShownStep(engine), frame, targets);
}

}  // namespace

// Cuts one ending at most: "CloseButton" gives "Close" and "PauseBtn" gives "Pause".
std::string ScreenReader::ButtonLabel(const std::string& objectName) {
    for (const char* ending : {"Button", "Btn"}) {
        const std::string end(ending);
        // The name must be longer than the ending, so an object named just "Button" keeps its name
        // and the subtraction cannot go below zero.
        if (objectName.size() > end.size() && objectName.compare(objectName.size() - end.size(), end.size(), end) == 0)
            return objectName.substr(0, objectName.size() - end.size());
    }
    return objectName;
}

void ScreenReader::Read(engine::Engine& engine, FrameModel& frame, FrameTargets& targets) {
    // Clears what an earlier read left, so each return below leaves a frame and targets that
    // belong together.
    frame = FrameModel{};
    targets = FrameTargets{};
    // Currency and the last opened link are read before the early returns, so they also show while
    // loading and under an account overlay.
    frame.currency = currencyLine();
    if (const auto& links = engine::Links::get().opened(); !links.empty())
        frame.link = std::to_string(links.size()) + ": " + links.back();
    if (auto* scenes = game::SceneController::TryInstance(); scenes && scenes->IsLoading()) {
        // A bar value of 0.456 gives 45.6, shown as "46%". No targets are set, so nothing can be
        // pressed while loading.
        frame.loading = "Loading " + std::to_string(static_cast<int>(std::lround(scenes->BarValue() * 100))) + "%";
        return;
    }
    if (readAccount(engine, frame, targets)) return;
    auto* scene = engine.activeScene();
    if (!scene) return;
    if (auto* machines = engine.findObjectOfType<game::ScreenMachines>()) {
        readMachines(engine, *machines, frame, targets);
        readCheat(engine, frame, targets);
        readLevel(engine, *machines, frame, targets);
        return;
    }
    readScene(*scene, frame, targets);
}

}  // namespace app
