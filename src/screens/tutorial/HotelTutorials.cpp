/*
 * Builds the tutorials of a scene from one JSON asset. Build makes a root under the canvas,
 * registers the templates as prefabs, makes the holders that suit the hotel, fills the event
 * registry if it is empty and adds the controller last. Holders and templates share buildPrepare
 * and buildSteps, and each step passes through makeStep for its type and wireTap for its tap. The
 * small readers at the top return a fallback for a missing or mistyped field, so one bad field
 * does not stop the build.
 */
#include "screens/tutorial/HotelTutorials.h"

#include <iterator>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/bus/MessageManager.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/util/JsonNumber.h"
#include "engine/Log.h"
#include "engine/storage/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/tutorial/BubbleTutorialState.h"
#include "screens/tutorial/DelayTutorialState.h"
#include "screens/tutorial/EventManager.h"
#include "screens/tutorial/EventTutorialState.h"
#include "screens/tutorial/GameEvent.h"
#include "screens/tutorial/GreetingTutorialState.h"
#include "screens/tutorial/PrepareLevelForTutorial.h"
#include "screens/tutorial/TutorialClickButton.h"
#include "screens/tutorial/TutorialController.h"
#include "services/analytics/AutoLogFunnel.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/stations/RestRoom.h"

namespace game {

namespace {

using nlohmann::json;

constexpr const char* kButtonEnding = "Button";
constexpr const char* kHand = "Hand";

// A key that is absent and a value of another type both give the fallback; so does a j that is not
// an object, because find then returns end().
std::string text(const json& j, const char* key, const std::string& fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

template <class T>
T number(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    // A missing or non-numeric value falls back silently; only a number that T can't hold is
    // logged.
    if (it == j.end() || !it->is_number()) return fallback;
    if (auto value = engine::JsonNumber::tryGet<T>(*it)) return *value;
    engine::logError(std::string("HotelTutorials: \"") + key + "\" is out of range: " + it->dump() + "; read as " +
                     json(fallback).dump());
    return fallback;
}

bool flag(const json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

ZubMessageType messageOf(const std::string& name, ZubMessageType fallback) {
    // Compares against the name of each enum value, which requires the values to run from 0 to
    // kZubMessageTypeCount - 1 without gaps.
    for (int i = 0; i < kZubMessageTypeCount; ++i)
        if (name == ToString(static_cast<ZubMessageType>(i))) return static_cast<ZubMessageType>(i);
    // An empty name means the field was left out, which is allowed, so only an unknown name is
    // logged.
    if (!name.empty()) engine::logError("Tutorials: no message \"" + name + "\"");
    return fallback;
}

// The feature of its name, in the order of FeatureType.
FeatureType featureOf(const std::string& name) {
    // The position is the enum value: "Map" stands at index 2 and becomes
    // static_cast<FeatureType>(2). A change to the order of FeatureType must be made here too.
    constexpr const char* kNames[] = {"Mission", "Market", "Map", "LuckyWheel", "DressRoom"};
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<FeatureType>(i);
    if (!name.empty()) engine::logError("Tutorials: no feature \"" + name + "\"");
    return FeatureType::Mission;
}

// A scene object by name, outside the tutorials themselves.
engine::GameObject* findInScene(const engine::Scene* scene, const std::string& name) {
    if (!scene || name.empty()) return nullptr;
    // Only the first part is searched for in the scene; the rest goes to findDeep below it.
    // "A/B/C" finds A, then looks for "B/C" inside A. A leading slash leaves an empty first part
    // and gives null.
    if (const auto slash = name.find('/'); slash != std::string::npos) {
        auto* first = findInScene(scene, name.substr(0, slash));
        return first ? first->findDeep(name.substr(slash + 1)) : nullptr;
    }
    for (size_t i = 0; i < scene->rootCount(); ++i) {
        auto& root = scene->root(i);
        if (root.name() == name) return &root;
        // Tutorial objects can share a name with the scene object that is wanted, so a match under
        // a holder is passed over and the search goes on with the next root.
        if (auto* found = root.findDeep(name); found && !found->getComponentInParent<TutorialHolder>()) return found;
    }
    return nullptr;
}

template <class T>
engine::Weak<T> componentIn(const engine::Scene* scene, const json& j, const char* key) {
    // A missing object or component gives an empty reference without a log, so users of the result
    // must check get() first.
    auto* o = findInScene(scene, text(j, key));
    auto* c = o ? o->getComponent<T>() : nullptr;
    return c ? engine::Weak<T>(*c) : engine::Weak<T>();
}

// What a tutorial's button or target tap does besides moving the step on.
std::function<void()> actionOf(TutorialClickButton& buttons, const std::string& name) {
    // The returned functions are kept by button listeners, so they hold the component weakly and
    // do nothing once it is gone.
    engine::Weak<TutorialClickButton> weak(buttons);
    // Turns a member function into a callable that looks the component up again at each tap.
    auto on = [weak](void (TutorialClickButton::*fn)()) {
        return [weak, fn] { if (auto* b = weak.get()) (b->*fn)(); };
    };
    if (name == "OnReturnMain") return on(&TutorialClickButton::OnReturnMain);
    if (name == "OnClickMission") return on(&TutorialClickButton::OnClickMission);
    if (name == "OnClickMarket") return on(&TutorialClickButton::OnClickMarket);
    if (name == "OnClickMap") return on(&TutorialClickButton::OnClickMap);
    if (name == "OnClickShop") return on(&TutorialClickButton::OnClickShop);
    if (name == "OnClickLuckyWheel") return on(&TutorialClickButton::OnClickLuckyWheel);
    if (name == "OnClickSpinWheel") return on(&TutorialClickButton::OnClickSpinWheel);
    if (name == "OnClaimReward") return on(&TutorialClickButton::OnClaimReward);
    if (name == "OnClickClaimGoldWorldMap") return on(&TutorialClickButton::OnClickClaimGoldWorldMap);
    if (name == "SpawnPropAndMove") return on(&TutorialClickButton::SpawnPropAndMove);
    if (name == "SwipeMapLeftToRight") return [weak] { if (auto* b = weak.get()) b->SwipeMap(1); };
    if (name == "OnClickSecondChance")
        return [weak] {
            if (auto* b = weak.get())
                if (auto* second = b->getComponent<SecondChanceTutorial>()) second->OnClickSecondChance();
        };
    // Needs no TutorialClickButton; the registry is looked up when the tap happens, not when the
    // step is built.
    if (name == "InitiateGameEvent")
        return [] { if (auto* events = EventManager::TryInstance()) events->InitiateGameEvent(); };
    engine::logError("Tutorials: no action \"" + name + "\"");
    // An empty lambda rather than an empty std::function, because the listener calls each entry
    // without a check and calling an empty std::function throws.
    return [] {};
}

TutorialStep& makeStep(engine::GameObject& o, const std::string& kind, const json& j) {
    const float delay = number<float>(j, "delay", 0);
    if (kind == "event") {
        auto& s = o.addComponent<EventTutorialState>();
        // The step's own default is passed as the fallback, so an omitted message keeps the value
        // the class declares.
        s.messageType = messageOf(text(j, "message"), s.messageType);
        s.delay = delay;
        return s;
    }
    if (kind == "bubble") {
        auto& s = o.addComponent<BubbleTutorialState>();
        s.delay = delay;
        return s;
    }
    if (kind == "delay") {
        auto& s = o.addComponent<DelayTutorialState>();
        s.messageType = messageOf(text(j, "message"), s.messageType);
        s.delay = delay;
        return s;
    }
    // Reached by "greeting" and by any kind not matched above, so an unknown kind becomes a
    // greeting without a log.
    auto& s = o.addComponent<GreetingTutorialState>();
    s.delay = delay;
    return s;
}

// The click of the step's button or of its target: the actions, then the step's own tap.
void wireTap(const engine::Scene* scene, TutorialStep& step, engine::GameObject& stepObject, const json& j) {
    const auto actions = j.find("actions");
    const bool hasActions = actions != j.end() && actions->is_array() && !actions->empty();
    TutorialClickButton* buttons = nullptr;
    // A feature alone is enough to add the component. As hasActions also leads here, buttons is
    // never null where the loop below dereferences it.
    if (hasActions || j.contains("feature")) {
        buttons = &stepObject.addComponent<TutorialClickButton>();
        buttons->featureType = featureOf(text(j, "feature"));
        buttons->spawnPosTransform = stepObject;
    }
    std::vector<std::function<void()>> run;
    if (hasActions)
        for (const auto& a : *actions) {
            if (!a.is_string()) continue;
            // The action looks this component up on the step object at tap time, so it has to
            // exist by then; the check keeps a repeated action from adding a second one.
            if (a.get<std::string>() == "OnClickSecondChance" && !stepObject.getComponent<SecondChanceTutorial>())
                stepObject.addComponent<SecondChanceTutorial>();
            run.push_back(actionOf(*buttons, a.get<std::string>()));
        }
    const std::string target = text(j, "tap");
    if (!target.empty()) {
        if (auto* o = findInScene(scene, target)) step.tapTarget = *o;
        else engine::logError("Tutorials: no object \"" + target + "\" to tap");
    }
    // Only greeting and event steps have a tap to wait for; bubble and delay steps get no button.
    const bool waits = dynamic_cast<GreetingTutorialState*>(&step) || dynamic_cast<EventTutorialState*>(&step);
    if (!waits) return;
    if (!target.empty()) return;  // the target's own tap does the work
    const std::string label = text(j, "button", "Tutorial");
    auto& button = stepObject.createChild(label + kButtonEnding);
    button.addComponent<engine::ui::Image>();
    engine::Weak<TutorialStep> weak(step);
    button.addComponent<engine::ui::Button>().addClickListener([weak, run] {
        auto* s = weak.get();
        // The step may be gone, or not be waiting for a tap at this moment; in both cases the
        // click runs no action.
        if (!s || !s->WaitsForTap()) return;
        for (const auto& fn : run) fn();
        // The step's own tap comes after the actions, since it marks the step as leaving.
        if (auto* g = dynamic_cast<GreetingTutorialState*>(s)) g->OnClickChangeState();
        else if (auto* e = dynamic_cast<EventTutorialState*>(s)) e->OnClickChangeState();
    });
    button.setActive(false);
    step.childs.emplace_back(button);
    step.tapButton = button;
}

void buildStep(const engine::Scene* scene, engine::GameObject& holderObject, const json& j, size_t index) {
    const std::string kind = text(j, "kind", "greeting");
    // The default name counts from 1 by position in the array, skipped entries included: an
    // unnamed entry at index 2 becomes "Step3".
    auto& o = holderObject.createChild(text(j, "name", "Step" + std::to_string(index + 1)));
    // Made inactive before any component is added, so the step does not start while it is still
    // being put together.
    o.setActive(false);
    auto& step = makeStep(o, kind, j);
    step.key = text(j, "key", TutorialStep::kNoKey);
    step.waitsForFront = flag(j, "front", false);
    auto& dialog = o.createChild("Dialog");
    step.dialog = dialog.addComponent<engine::ui::Text>();
    // A bubble's dialog stays active and out of childs; for the other kinds it starts hidden and
    // joins the children that the step shows and hides.
    if (kind != "bubble") {
        dialog.setActive(false);
        step.childs.emplace_back(dialog);
    }
    if (auto points = text(j, "points"); !points.empty()) {
        auto& hand = o.createChild(kHand);
        hand.addComponent<engine::ui::Text>(points);
        hand.setActive(false);
        step.childs.emplace_back(hand);
    }
    // FromName gives nothing for a field that was left out as well as for an unknown name; the
    // contains check logs only the second.
    if (auto funnel = AutoLogFunnel::FromName(text(j, "funnel"))) o.addComponent<AutoLogFunnel>().funnelType = *funnel;
    else if (j.contains("funnel")) engine::logError("Tutorials: no funnel step \"" + text(j, "funnel") + "\"");
    wireTap(scene, step, o, j);
}

void buildSteps(const engine::Scene* scene, engine::GameObject& holderObject, const json& steps) {
    // With no list there is no "Complete" child either, whereas an empty array still gets one.
    if (!steps.is_array()) return;
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].is_object()) buildStep(scene, holderObject, steps[i], i);
    // Created after the steps so that it is the last child.
    auto& done = holderObject.createChild("Complete");
    done.setActive(false);
    done.addComponent<TutorialCompleteNotification>();
}

void buildPrepare(const engine::Scene* scene, engine::GameObject& holderObject, const json& j) {
    if (!j.is_object()) return;
    // On the tutorial itself: its steps are the other states of its machine.
    auto& p = holderObject.addComponent<PrepareLevelForTutorial>();
    p.table = componentIn<RestRoom>(scene, j, "table");
    p.shouldTimeRed = flag(j, "shouldTimeRed", false);
    p.waitingCustomers = number<int32_t>(j, "waitingCustomers", 0);
    // Names that find no object, or one without a RestRoom, are dropped, so dirtyTables may be
    // shorter than the list in the asset.
    if (auto rooms = j.find("dirtyTables"); rooms != j.end() && rooms->is_array())
        for (const auto& name : *rooms)
            if (auto* room = name.is_string() ? findInScene(scene, name.get<std::string>()) : nullptr)
                if (auto* r = room->getComponent<RestRoom>()) p.dirtyTables.emplace_back(*r);
    // The default of 1 leaves the machine's times unchanged, as prepare multiplies by this ratio.
    p.workTimeRatio = number<float>(j, "workTimeRatio", 1);
    p.machine = componentIn<MachineBase>(scene, j, "machine");
    p.assistant = componentIn<AssistantCharacter>(scene, j, "assistant");
    p.itemId = number<int32_t>(j, "itemId", 0);
    p.isBoostTutorial = flag(j, "isBoostTutorial", false);
    // The enum is read as its number, with the member's present value as the fallback; the number
    // is not checked against the enum's values.
    p.boostType = static_cast<BoostType>(number<int32_t>(j, "boostType", static_cast<int32_t>(p.boostType)));
}

void buildHolder(const engine::Scene* scene, engine::GameObject& controller, const json& j) {
    auto& o = controller.createChild(text(j, "name", "Tutorial"));
    // Kept inactive so that the preparation and steps added below do not begin during the build.
    o.setActive(false);
    o.addComponent<engine::Fsm>();
    auto& h = o.addComponent<TutorialHolder>();
    h.id = number<int32_t>(j, "id", 0);
    h.hotel = number<int32_t>(j, "hotel", 0);
    h.level = number<int32_t>(j, "level", 0);
    h.activationCondition = messageOf(text(j, "activation"), ZubMessageType::OnGameStart);
    h.shouldRepeat = flag(j, "shouldRepeat", true);
    h.shouldDisablePauseButton = flag(j, "shouldDisablePauseButton", true);
    if (auto prepare = j.find("prepare"); prepare != j.end()) buildPrepare(scene, o, *prepare);
    buildSteps(scene, o, j.value("steps", json::array()));
}

// A tutorial template: its steps start when it is made and it goes once they are complete.
void registerTemplate(const std::string& name, const json& j) {
    // The builder runs whenever the template is made, long after the parsed asset has gone out of
    // scope, so it needs its own copy. The shared pointer lets copies of the builder use one body.
    auto body = std::make_shared<json>(j);
    engine::Engine::current().registerPrefab(name, [body](engine::GameObject& o) {
        o.addComponent<engine::Fsm>();
        auto& h = o.addComponent<TutorialHolder>();
        h.id = number<int32_t>(*body, "id", 0);
        h.shouldDisablePauseButton = false;
        o.addComponent<InTutorialText>();
        // Looked up when the template is made, so names resolve in the scene that is active then
        // and not in the one that registered it.
        const auto* scene = engine::Engine::current().activeScene();
        if (auto prepare = body->find("prepare"); prepare != body->end()) buildPrepare(scene, o, *prepare);
        buildSteps(scene, o, body->value("steps", json::array()));
    });
}

std::shared_ptr<GameEvent> makeEvent(const json& j) {
    const std::string kind = text(j, "kind");
    std::shared_ptr<GameEvent> event;
    if (kind == "condition") {
        auto e = std::make_shared<GamePlayConditionTutorial>();
        // The event's own default is the fallback, so an omitted condition keeps the value from
        // the class.
        e->condition = number<int32_t>(j, "condition", e->condition);
        event = e;
    } else if (kind == "order") {
        auto e = std::make_shared<GamePlayOrderTutorial>();
        e->orderId = number<int32_t>(j, "orderId", e->orderId);
        event = e;
    } else if (kind == "oneTime") {
        event = std::make_shared<GamePlayOneTimeTutorial>();
    } else {
        engine::logError("Tutorials: no tutorial event kind \"" + kind + "\"");
        // Null tells Build to leave this entry out of the registry; the other events are still
        // added.
        return nullptr;
    }
    event->id = number<int32_t>(j, "id", 0);
    event->messageType = messageOf(text(j, "message"), event->messageType);
    event->tutorialPrefab = text(j, "tutorial");
    return event;
}

// The hotel of a hotel scene: the number after the last "_" of its name ("Hotel_2"), else 0.
int sceneHotel(const engine::Scene* scene) {
    if (!scene) return 0;
    const auto& name = scene->name();
    const auto at = name.rfind('_');
    if (at == std::string::npos || at + 1 >= name.size()) return 0;
    int hotel = 0;
    for (size_t i = at + 1; i < name.size(); ++i) {
        // One character that is not a digit rejects the whole ending: "Hotel_2b" gives 0, not 2.
        if (name[i] < '0' || name[i] > '9') return 0;
        // Builds the number digit by digit: "Hotel_12" gives 1, then 1 * 10 + 2 = 12.
        hotel = hotel * 10 + (name[i] - '0');
    }
    return hotel;
}

std::optional<json> loadAsset() {
    auto body = engine::Resources::get().loadText(HotelTutorials::kAsset);
    if (!body) return std::nullopt;
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value,
    // which is tested next.
    auto parsed = json::parse(*body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::logError(std::string("Tutorials: ") + HotelTutorials::kAsset + " is not a JSON object");
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

// Takes the hotel from the name of the canvas's scene; a name without a number gives 0, which
// selects only the holders of no hotel.
TutorialController& HotelTutorials::Build(engine::GameObject& canvas) { return Build(canvas, sceneHotel(canvas.scene())); }

TutorialController& HotelTutorials::Build(engine::GameObject& canvas, int hotel) {
    const auto* scene = canvas.scene();
    auto& root = canvas.createChild(kName);
    // Stays in scope until the function returns, so it covers the whole tree, including the
    // controller added in the return statement.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    root.addComponent<engine::Fsm>();
    root.createChild("Rest");
    // Without a readable asset the root, its "Rest" child and the controller are still made, so
    // callers get a valid reference in either case.
    if (auto asset = loadAsset()) {
        // Templates come before the events, because a firing event looks its template up by name
        // and makes a bare object if none is registered.
        if (auto templates = asset->find("templates"); templates != asset->end() && templates->is_object())
            for (const auto& [name, body] : templates->items()) registerTemplate(name, body);
        // A hotel of 0 or less, or none, fits every scene. For hotel 2, holders marked 0 and 2 are
        // built and one marked 3 is skipped.
        for (const auto& h : asset->value("holders", json::array()))
            if (h.is_object() && (number<int32_t>(h, "hotel", 0) <= 0 || number<int32_t>(h, "hotel", 0) == hotel))
                buildHolder(scene, root, h);
        if (auto* events = EventManager::TryInstance()) {
            // The registry outlives the scene, so a later build finds it filled and must not add
            // the same events twice.
            if (events->registerEvents.empty())
                for (const auto& e : asset->value("events", json::array()))
                    if (auto event = e.is_object() ? makeEvent(e) : nullptr) events->registerEvents.push_back(event);
            // Must follow the filling above, so that the registry already holds its events when
            // they are initiated.
            if (flag(*asset, "initiateEvents", false)) events->InitiateGameEvent();
        }
    }
    return root.addComponent<TutorialController>();
}

}  // namespace game
