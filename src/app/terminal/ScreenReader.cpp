/*
 * Takes a snapshot of what the running game shows, as text lines in a FrameModel and as the live
 * controls behind them in FrameTargets. ScreenReader::Read starts both afresh, then tries in turn
 * a loading scene, the sign-in or save-progress overlay, the screen machines with their popups,
 * panels and tutorial, and last a scene without machines. The helpers add to the same two objects,
 * so the order of their calls is the order of the lists. Buttons on a covered screen go to `held`
 * and get no label.
 */
#include "app/terminal/ScreenReader.h"
#include "app/bot/TutorialPolicy.h"
#include "app/terminal/LevelBoard.h"

#include <cmath>

#include "data/DataController.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelDataController.h"
#include "data/scenes/SceneController.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/device/Links.h"
#include "engine/world/Selectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "screens/level/CheatButton.h"
#include "screens/panels/CurrencyState.h"
#include "screens/lobby/LobbyState.h"
#include "screens/PanelLayer.h"
#include "screens/level/PlayState.h"
#include "screens/lobby/PopupHolder.h"
#include "screens/lobby/QueuePopupController.h"
#include "screens/settings/SaveProgressPanel.h"
#include "screens/tutorial/TutorialStep.h"
#include "screens/ScreenMachines.h"
#include "services/accounts/AccountTransactionController.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/boosts/BoostInGameScript.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/items/Food.h"
#include "simulation/GameController.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/guests/PatienceWindows.h"
#include "simulation/stations/RestRoom.h"
#include "simulation/stations/Kitchen.h"
#include "simulation/stations/KitchenSlot.h"
#include "simulation/stations/WaterMachine.h"

namespace app {

namespace screens = game::screens;

namespace {

// ---- currency bar

constexpr const char* kBarScreen = "CurrencyBar";

// The label wins over the number, so the line matches what the bar has on it; the number serves
// when the label is gone or empty.
std::string labelOr(const engine::Weak<engine::ui::Text>& label, int fallback) {
    if (auto* text = label.get(); text && !text->text().empty()) return text->text();
    return std::to_string(fallback);
}

// Gives an empty line while there is no game data. With 4 hearts, a countdown of "12:30", 250
// coins and 10 gems it gives "hearts 4 (next 12:30) | coins 250 | gems 10".
std::string currencyLine() {
    auto* data = game::DataController::TryInstance();
    if (!data || !data->HasGameData()) return {};
    std::string hearts = std::to_string(data->Heart()), coins = std::to_string(data->Coin()),
                gems = std::to_string(data->Gem());
    if (auto* bar = game::CurrencyState::TryInstance(); bar && bar->isActiveAndEnabled()) {
        hearts = labelOr(bar->heartCount, data->Heart());
        coins = labelOr(bar->coinCount, data->Coin());
        gems = labelOr(bar->gemCount, data->Gem());
    }
    // Unlimited hearts take the place of the countdown. A countdown is added only if its text has
    // a digit, so a label of words alone is left out.
    if (data->UnlimitedHeartDuration() > 0) hearts += " (unlimited " + std::to_string(data->UnlimitedHeartDuration()) + " s)";
    else if (auto* bar = game::CurrencyState::TryInstance(); bar && bar->isActiveAndEnabled())
        if (auto* next = bar->heartCountDown.get();
            next && next->shown() && next->text().find_first_of("0123456789") != std::string::npos)
            hearts += " (next " + next->text() + ")";
    return "hearts " + hearts + " | coins " + coins + " | gems " + gems;
}

// ---- screens

void addTexts(const engine::GameObject& root, std::vector<std::string>& texts) {
    for (auto* text : root.getComponentsInChildren<engine::ui::Text>())
        if (text->shown() && !text->text().empty()) texts.push_back(text->gameObject().name() + ": " + text->text());
}

// An in-level booster button that the level has not opened yet is hidden.
bool hidden(const engine::ui::Button& button) {
    auto* booster = button.gameObject().getComponent<game::BoostInGameScript>();
    return booster && !booster->Shown();
}

// The buttons under `root` on screen `screen`; those of a covered screen are only held.
void addButtons(const engine::GameObject& root, FrameModel& frame, FrameTargets& targets, const std::string& screen,
                bool covered = false) {
    for (auto* button : root.getComponentsInChildren<engine::ui::Button>()) {
        if (!button->accepts() || hidden(*button)) continue;
        const auto& name = button->gameObject().name();
        if (covered) {
            targets.held.push_back({engine::Weak<engine::ui::Button>(button), name, screen});
            continue;
        }
        // The label and its target are pushed together, here and in readTutorial, so that the same
        // index in both lists means the same button; adding to one alone would shift the later
        // ones.
        frame.buttons.push_back(ScreenReader::ButtonLabel(name));
        targets.buttons.push_back({engine::Weak<engine::ui::Button>(button), name, screen});
    }
    if (covered) return;
    for (auto* field : root.getComponentsInChildren<engine::ui::InputField>()) {
        if (!field->isActiveAndEnabled()) continue;
        const auto& name = field->gameObject().name();
        // A read-only field, or one that takes no input now, is still shown but gets no target.
        // The two field lists can therefore differ in length, and an index into one does not fit
        // the other.
        frame.fields.push_back(name + ": " + field->text() + (field->readOnly ? " (to copy)" : ""));
        if (field->accepts() && !field->readOnly) targets.fields.push_back({engine::Weak<engine::ui::InputField>(field), name});
    }
}

// "Hotel: Hotel 2, level 3": where the lobby's Play leads.
std::string lobbyPlace(const engine::GameObject& state) {
    auto* levels = game::LevelDataController::TryInstance();
    auto* lobby = state.getComponent<game::LobbyState>();
    // The current level comes first, then the lobby's LatestPassLevel; with neither, only the
    // hotel is named, from WorldIndex(). A level whose chapter is 0 also takes its hotel from
    // WorldIndex() but keeps its own number.
    auto level = levels && levels->currentLevel ? levels->currentLevel : lobby ? lobby->LatestPassLevel : nullptr;
    const int hotel = level && level->chapter > 0 ? level->chapter : game::LobbyState::WorldIndex();
    std::string text = "Hotel: Hotel " + std::to_string(hotel);
    if (level) text += ", level " + std::to_string(level->id);
    return text;
}

// A shown state's texts, and its buttons when nothing lies on top of it.
void addState(const char* machineName, const engine::Fsm& machine, FrameModel& frame, FrameTargets& targets,
              bool covered) {
    // current() is used unchecked, so call this only for a machine that shows() accepts. A covered
    // state still gives its texts; only its buttons are withheld.
    auto* state = machine.current();
    FrameModel::Screen screen{machineName, machine.currentName(), {}};
    if (machine.currentName() != screens::PlayState) addTexts(*state, screen.texts);  // the level lines show those
    if (machine.currentName() == screens::LobbyState) screen.texts.push_back(lobbyPlace(*state));
    frame.screens.push_back(std::move(screen));
    addButtons(*state, frame, targets, machine.currentName(), covered);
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
    // addOverlays takes the last entry as the top one, so the order of the children decides whose
    // buttons can be pressed.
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
    return cut == 0 || cut == std::string::npos ? objectName : objectName.substr(0, cut);
}

void addOverlays(const char* kind, const std::vector<engine::GameObject*>& shown, bool covered, FrameModel& frame,
                 FrameTargets& targets) {
    for (auto* overlay : shown) {
        FrameModel::Screen screen{kind, overlayName(overlay->name()), {}};
        addTexts(*overlay, screen.texts);
        frame.screens.push_back(std::move(screen));
        // With three overlays shown, the first two are held and the last is open, unless `covered`
        // holds that one too. The target gets the full object name, while the frame shows the
        // shortened one.
        addButtons(*overlay, frame, targets, overlay->name(), covered || overlay != shown.back());
    }
}

// The tutorial step on screen: a step held back behind the lobby's popups shows nothing yet.
game::TutorialStep* ShownStep(const engine::Engine& engine) {
    auto* step = app::ShownTutorialStep(engine);
    return step && !step->Pending() ? step : nullptr;
}

// What the shown tutorial step points at and what moves it on. While it waits its mask lets
// through only its own button or the one object it points at.
void readTutorial(const game::TutorialStep& step, FrameModel& frame, FrameTargets& targets) {
    // Built up in parts: a waiting step whose hand reads "Tap here" and whose answer is PlayButton
    // gives "tutorial: points at Tap here; press Play to go on".
    std::string line = "tutorial";
    for (auto& child : step.childs)
        if (auto* o = child.get(); o && o->activeSelf() && o->name() == "Hand")
            if (auto* text = o->getComponent<engine::ui::Text>()) line += ": points at " + text->text();
    const auto answer = AnswerOf(step);
    if (!step.WaitsForTap()) {
        line += " (the game runs on)";
    } else if (answer.object) {
        line += "; tap " + answer.object->name() + " to go on";
    } else if (auto* button = answer.button) {
        // The step's own button was already listed by addOverlays, and a second entry would give
        // it two numbers. A button on a covered screen was only held, so it is made pressable
        // here.
        const bool own = button->parent() && button->getComponentInParent<game::TutorialStep>() == &step;
        if (!own)
            if (auto* b = button->getComponent<engine::ui::Button>(); b && b->accepts()) {
                frame.buttons.push_back(ScreenReader::ButtonLabel(button->name()));
                targets.buttons.push_back({engine::Weak<engine::ui::Button>(b), button->name(), step.gameObject().name()});
            }
        line += "; press " + ScreenReader::ButtonLabel(button->name()) + " to go on";
    }
    frame.tutorial = line;
}

// The panels lie on top of the popups of the lobby's queue, which lie on top of the second sub
// machine, on top of the sub machine, on top of the main one; only the top one's buttons can be
// pressed.
bool readMachines(const engine::Engine& engine, const game::ScreenMachines& machines, FrameModel& frame,
                  FrameTargets& targets) {
    const auto panels = shownPanels(engine);
    const auto popups = shownPopups();
    // A tutorial step that waits for its tap lies over everything and takes the only taps.
    auto* tutorial = ShownStep(engine);
    // A step that does not wait covers nothing: the screens below stay open, and the step's own
    // buttons are the ones held.
    const bool tutorialWaits = tutorial && tutorial->WaitsForTap();
    const bool over = !popups.empty() || !panels.empty() || tutorialWaits;
    const bool sub2 = shows(machines.Sub2()), sub = shows(machines.Sub());
    // With the main and sub machines showing and no overlay, the main state's buttons are held and
    // the sub state's are open; one popup makes `over` true and holds both.
    if (shows(machines.Main())) addState(screens::kMainMachine, machines.Main(), frame, targets, sub || sub2 || over);
    if (sub) addState(screens::kSubMachine, machines.Sub(), frame, targets, sub2 || over);
    if (sub2) addState(screens::kSub2Machine, machines.Sub2(), frame, targets, over);
    addOverlays("Popup", popups, !panels.empty(), frame, targets);
    addOverlays("Panel", panels, tutorialWaits, frame, targets);
    if (tutorial) {
        addOverlays("Tutorial", std::vector<engine::GameObject*>{&tutorial->gameObject()}, !tutorialWaits, frame, targets);
        readTutorial(*tutorial, frame, targets);
    }
    // The pause button becomes a target only when the play state is uncovered, so targets.pause
    // stays unset under a popup or a sub screen.
    if (sub || sub2 || over) return tutorialWaits;
    if (auto* play = machines.Main().isInState(screens::PlayState) ? machines.Main().current() : nullptr)
        if (auto* state = play->getComponent<game::PlayState>(); state && state->pauseBtn)
            if (auto* button = state->pauseBtn->getComponent<engine::ui::Button>(); button && button->accepts())
                targets.pause = button;
    // No waiting step gets this far, since it would have set `over`, so the answer is plainly
    // false.
    return false;
}

// The currency bar is a screen of its own beside the others: its buy-energy and shop buttons.
void readBar(FrameModel& frame, FrameTargets& targets, bool covered) {
    auto* bar = game::CurrencyState::TryInstance();
    if (!bar || !bar->isActiveAndEnabled()) return;
    // The bar has lists of its own, so its buttons do not shift the places of the screens'
    // buttons. Read passes only the waiting tutorial as `covered`, so popups and panels leave the
    // bar open.
    for (auto* button : bar->gameObject().getComponentsInChildren<engine::ui::Button>()) {
        if (!button->accepts()) continue;
        const auto& name = button->gameObject().name();
        (covered ? targets.held : targets.bar).push_back({engine::Weak<engine::ui::Button>(button), name, kBarScreen});
        if (!covered) frame.bar.push_back(ScreenReader::ButtonLabel(name));
    }
}

// The sign-in overlay and the save-progress panel lie over every screen; only their buttons can be
// pressed while they show.
bool readAccount(engine::Engine& engine, FrameModel& frame, FrameTargets& targets) {
    // An active sign-in overlay is taken first, and the save-progress panel is then not looked
    // for. A true result ends Read, so the screens below are neither shown nor held.
    engine::GameObject* top = nullptr;
    if (auto* account = game::AccountTransactionController::TryInstance(); account && account->isOverlayActive)
        top = account->panel.get();
    else if (auto* panel = engine.findObjectOfType<game::SaveProgressPanel>(); panel && !panel->IsClosing())
        top = &panel->gameObject();
    if (!top) return false;
    FrameModel::Screen screen{"", top->name(), {}};
    addTexts(*top, screen.texts);
    frame.screens.push_back(std::move(screen));
    addButtons(*top, frame, targets, top->name());
    return true;
}

// The testers' panel floats beside every screen; its buttons and fields always take keys.
void readCheat(const engine::Engine& engine, FrameModel& frame, FrameTargets& targets) {
    auto* cheat = engine.findObjectOfType<game::CheatButton>();
    if (!cheat) return;
    FrameModel::Screen screen{"", cheat->gameObject().name(), {}};
    addTexts(cheat->gameObject(), screen.texts);
    frame.screens.push_back(std::move(screen));
    // Called after readMachines, so these buttons come behind the screens' own in the list and do
    // not move their places.
    addButtons(cheat->gameObject(), frame, targets, cheat->gameObject().name());
}

void readScene(const engine::Scene& scene, FrameModel& frame, FrameTargets& targets) {
    FrameModel::Screen screen{"", scene.name(), {}};
    // The roots share one screen entry, which has to be complete before it is moved into the
    // frame; the buttons follow in a second pass.
    for (size_t i = 0; i < scene.rootCount(); ++i) addTexts(scene.root(i), screen.texts);
    frame.screens.push_back(std::move(screen));
    for (size_t i = 0; i < scene.rootCount(); ++i) addButtons(scene.root(i), frame, targets, scene.name());
}

}  // namespace

// Cuts one ending at most: "PlayButton" gives "Play" and "ShopBtn" gives "Shop". An object named
// just "Button" keeps its name, since the rest would be empty.
std::string ScreenReader::ButtonLabel(const std::string& objectName) {
    for (const char* ending : {"Button", "Btn"}) {
        const std::string end(ending);
        if (objectName.size() > end.size() && objectName.compare(objectName.size() - end.size(), end.size(), end) == 0)
            return objectName.substr(0, objectName.size() - end.size());
    }
    return objectName;
}

void ScreenReader::Read(engine::Engine& engine, FrameModel& frame, FrameTargets& targets) {
    // Both are replaced whole, so no button of the frame before can remain as a target. An early
    // return below leaves just what was filled in so far.
    frame = FrameModel{};
    targets = FrameTargets{};
    frame.currency = currencyLine();
    // The count stands before the last link, so the line changes even when the same link is opened
    // again.
    if (const auto& links = engine::Links::get().opened(); !links.empty())
        frame.link = std::to_string(links.size()) + ": " + links.back();
    if (auto* scenes = game::SceneController::TryInstance(); scenes && scenes->IsLoading()) {
        // A bar value of 0.426 shows as 43%. Returning here leaves the targets empty, so nothing
        // can be pressed during loading.
        frame.loading = "Loading " + std::to_string(static_cast<int>(std::lround(scenes->BarValue() * 100))) + "%";
        return;
    }
    if (readAccount(engine, frame, targets)) return;
    auto* scene = engine.activeScene();
    if (!scene) return;
    if (auto* machines = engine.findObjectOfType<game::ScreenMachines>()) {
        // The machines go first because their result tells readBar whether a waiting tutorial
        // covers it.
        const bool tutorialWaits = readMachines(engine, *machines, frame, targets);
        readCheat(engine, frame, targets);
        readBar(frame, targets, tutorialWaits);
        LevelBoard::Read(engine, ShownStep(engine), frame, targets);
        return;
    }
    // With no ScreenMachines to say what covers what, the buttons of every root count as open.
    readScene(*scene, frame, targets);
}

}  // namespace app
