/*
 * Turns a SceneLayout into the objects of a playable level, from counters, camera and item
 * templates to the clerk, desks, stations and rooms. Build runs the helpers in a fixed order and
 * hands them one Built record, whose clerk pointer has to be filled before a desk, station or room
 * copies it. Stations go through a table that maps the layout's kind string to a maker, and the
 * makers share a few templates for their common parts. Guests are not placed here: they are
 * registered as prefabs, and the guest factory receives the prefab names.
 */
#include "simulation/LevelSceneBuilder.h"

#include <functional>
#include <map>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/util/JsonNumber.h"
#include "engine/Log.h"
#include "engine/world/NavAgent.h"
#include "engine/world/NavMesh.h"
#include "engine/Scene.h"
#include "engine/world/Selectable.h"
#include "engine/world/Trigger.h"
#include "engine/ui/Text.h"
#include "simulation/visuals/CoinText.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/visuals/Camera.h"
#include "simulation/visuals/CameraZoomController.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/boosts/EnergyBuffController.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/GameController.h"
#include "simulation/items/HotelProduct.h"
#include "simulation/LevelScore.h"
#include "simulation/items/OrderFactory.h"
#include "simulation/items/ProductFactory.h"
#include "simulation/stations/RestRoom.h"
#include "simulation/visuals/RoundClockController.h"
#include "simulation/SceneLayout.h"
#include "simulation/stations/VirtualMachine.h"
#include "simulation/stations/CheeseMachine.h"
#include "simulation/stations/CleanRoom.h"
#include "simulation/stations/KebabMachine.h"
#include "simulation/stations/ToppingMachine.h"
#include "simulation/stations/FloatStorage.h"
#include "simulation/stations/FlowerGarden.h"
#include "simulation/stations/Kitchen.h"
#include "simulation/stations/KitchenSlot.h"
#include "simulation/stations/SimplePreCheckInMachine.h"
#include "simulation/stations/SouvenirRefillMachine.h"
#include "simulation/stations/SouvenirStall.h"
#include "simulation/stations/TakeAwayMachine.h"
#include "simulation/stations/TaxiMachine.h"
#include "simulation/stations/WaterMachine.h"
#include "simulation/stations/WaterManualMachine.h"
#include "simulation/stations/WelcomeGate.h"
#include <nlohmann/json.hpp>

namespace game {

namespace {

// Clip tables of the characters' body animators.
constexpr const char* kGuestAnimations = "Animations/Guest";
constexpr const char* kClerkAnimations = "Animations/Clerk";
constexpr int kClerkLooks = 8;  // the dress room's looks of the male clerk, by look id

// Passed by reference through the builders of one Build call. It only refers to the scene and
// layout, and clerk stays null until buildClerk has run; whoever reads it earlier stores that
// null.
struct Built {
    engine::Scene& scene;
    const SceneLayout& layout;
    AssistantCharacter* clerk = nullptr;
};

engine::GameObject& point(engine::Scene& scene, const std::string& name, const engine::Vec3& at) {
    auto& o = scene.createObject(name);
    o.setPosition(at);
    return o;
}

// Takes a world position, not an offset from the parent, so layout coordinates can be passed as
// they stand. The parent should already be in its final place.
engine::GameObject& childAt(engine::GameObject& parent, const std::string& name, const engine::Vec3& world) {
    auto& c = parent.createChild(name);
    c.setPosition(world);
    return c;
}

// Makes one dial for each slot the clock component has and stores it at the same index, so the
// number of dials follows the component. Dials start hidden; the clock itself floats 1.2 above its
// parent.
RoundClockController* clockOn(engine::GameObject& parent, const std::string& name) {
    auto& o = parent.createChild(name);
    o.transform().localPosition = {0, 1.2f, 0};
    auto& clock = o.addComponent<RoundClockController>();
    for (size_t i = 0; i < clock.clocks.size(); ++i) {
        auto& dial = o.createChild("Dial" + std::to_string(i));
        dial.setActive(false);
        clock.clocks[i] = &dial;
    }
    return &clock;
}

// The looks every station shows: child 0 locked, child 1 unlocked.
void looks(engine::GameObject& o) {
    o.createChild("Locked");
    o.createChild("Unlocked");
}

// Common body of the stations: object, looks, selectable area, component and the places the clerk
// walks to. T needs the id, character, target, targetClear and arrayTarget members. The object
// sits at the top of the scene, not under another station.
template <class T>
T& stationOn(Built& b, const StationLayout& s) {
    auto& o = b.scene.createObject(s.name);
    o.setPosition(s.position);
    // Has to come before the first childAt: the looks are known by child index 0 and 1, and a
    // Target created earlier would take index 0.
    looks(o);
    o.addComponent<engine::Selectable>(0.6f);
    auto& m = o.addComponent<T>();
    m.id = s.id;
    m.character = b.clerk;
    m.target = &childAt(o, "Target", s.target);
    // Without a clearing place of its own the station uses one object for both roles, so moving
    // target then moves targetClear as well.
    m.targetClear = s.targetClear ? &childAt(o, "TargetClear", *s.targetClear) : m.target;
    for (size_t i = 0; i < s.points.size(); ++i) m.arrayTarget.push_back(&childAt(o, "Point" + std::to_string(i), s.points[i]));
    return m;
}

// Gives a station its two work clocks and its tag, and starts it on the normal clock, so workClock
// is set before a boost is considered. T must have the four members assigned here.
template <class T>
void withClocksAndTag(T& m) {
    m.workClockNormal = clockOn(m.gameObject(), "WorkClock");
    m.workClockBoost = clockOn(m.gameObject(), "WorkClockBoost");
    m.workClock = m.workClockNormal;
    // The template keyword is required because the type of m depends on T; without it the compiler
    // would read the angle bracket after addComponent as a less-than sign.
    m.indexTag = &m.gameObject().createChild("Tag").template addComponent<CommandIndexTag>();
}

using StationMaker = std::function<void(Built&, const StationLayout&)>;

// Kind-specific values of a layout entry.
nlohmann::json settingsOf(const StationLayout& s) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object. That, like valid JSON of another type such as a list, becomes an empty object, so
    // callers can look up keys without checking first.
    auto j = nlohmann::json::parse(s.settings, nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
}

// The fallback applies to the vector as a whole: a missing key, a non-array or fewer than two
// entries. Inside a long enough array a bad number becomes 0 instead. So [2, 1] gives (2, 1, 0),
// [2] gives the fallback, and ["a", 1] gives (0, 1, 0).
engine::Vec3 vecOr(const nlohmann::json& j, const char* key, engine::Vec3 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 2) return fallback;
    const auto& a = *it;
    auto num = [&](size_t i) { return i < a.size() ? engine::JsonNumber::getOr<float>(a[i], 0.0f) : 0.0f; };
    return {num(0), num(1), num(2)};
}

// A whole-number setting; missing, wrong-typed or out-of-range values give the fallback.
int intOr(const nlohmann::json& j, const char* key, int fallback) {
    auto it = j.find(key);
    return it == j.end() ? fallback : engine::JsonNumber::getOr<int>(*it, fallback);
}

// The line settings of a queue station: head place, step between places, receipt table.
template <class T>
T& queueStationOn(Built& b, const StationLayout& s) {
    auto& m = stationOn<T>(b, s);
    const auto j = settingsOf(s);
    // An item id of 0 in the layout means none was given, and the component keeps its own.
    if (s.itemId) m.itemId = s.itemId;
    m.receiptTableId = b.layout.receiptTableId;
    m.queueTarget = &childAt(m.gameObject(), "QueueTarget", vecOr(j, "queueTarget", s.position + engine::Vec3(-1, 0, 0)));
    // The component's current step is its own fallback, so a layout without the key changes
    // nothing. Makers that want another default step set offSet again after this call.
    m.offSet = vecOr(j, "offSet", m.offSet);
    withClocksAndTag(m);
    return m;
}

// Spawn sets of a shelf: one per upgrade level, each with `slots` positions along x.
std::vector<engine::GameObject*> shelfSets(engine::GameObject& o, int slots) {
    // The five sets share the same coordinates and differ only in name. With 6 slots the positions
    // run from 0 to 1.5 along x, in steps of 0.3, at 0.2 above the shelf.
    std::vector<engine::GameObject*> sets;
    for (int level = 1; level <= 5; ++level) {
        auto& set = o.createChild("Spawn" + std::to_string(level));
        for (int i = 0; i < slots; ++i) childAt(set, "Slot" + std::to_string(i), o.position() + engine::Vec3(0.3f * i, 0.2f, 0));
        sets.push_back(&set);
    }
    return sets;
}

// Built once, on the first call, and read-only from then on. The key must equal the layout's kind
// string exactly; a new kind of station needs an entry here, or Build skips it with a warning.
const std::map<std::string, StationMaker>& stationMakers() {
    static const std::map<std::string, StationMaker> makers = {
        {"CleanRoom",
         [](Built& b, const StationLayout& s) {
             auto& m = stationOn<CleanRoom>(b, s);
             m.itemId = s.itemId;
             // This station gets no work clocks, so its tag is made directly instead of through
             // withClocksAndTag.
             m.indexTag = &m.gameObject().createChild("Tag").addComponent<CommandIndexTag>();
         }},
        {"KebabMachine",
         [](Built& b, const StationLayout& s) {
             auto& m = stationOn<KebabMachine>(b, s);
             m.itemId = s.itemId;
             withClocksAndTag(m);
         }},
        {"ToppingMachine",
         [](Built& b, const StationLayout& s) {
             auto& m = stationOn<ToppingMachine>(b, s);
             m.itemId = s.itemId;
             m.conditionItemId = s.conditionItemId;
             withClocksAndTag(m);
         }},
        {"CheeseMachine",
         [](Built& b, const StationLayout& s) {
             auto& m = stationOn<CheeseMachine>(b, s);
             m.itemId = {s.itemId};
             m.conditionItemId = {s.conditionItemId};
             withClocksAndTag(m);
         }},
        {"SimplePreCheckInMachine", [](Built& b, const StationLayout& s) { queueStationOn<SimplePreCheckInMachine>(b, s); }},
        {"WelcomeGate",
         [](Built& b, const StationLayout& s) {
             auto& m = queueStationOn<WelcomeGate>(b, s);
             m.activeClock = clockOn(m.gameObject(), "ActiveClock");
         }},
        {"FlowerGarden", [](Built& b, const StationLayout& s) { queueStationOn<FlowerGarden>(b, s); }},
        {"SouvenirStall",
         [](Built& b, const StationLayout& s) {
             auto& m = queueStationOn<SouvenirStall>(b, s);
             auto& items = m.gameObject().createChild("Items");
             for (int i = 0; i < 8; ++i) items.createChild("Souvenir" + std::to_string(i)).setActive(false);
             m.items = &items;
             // The stall and its refill machine may stand in either order in the layout. Whichever
             // is built second finds the first and sets the links on both sides; here that is the
             // case where the refill machine came first.
             if (auto* refill = engine::Engine::current().findObjectOfType<SouvenirRefillMachine>(true)) {
                 m.refiller = refill;
                 refill->refillMachine = &m.gameObject();
             }
         }},
        {"SouvenirRefillMachine",
         [](Built& b, const StationLayout& s) {
             auto& m = stationOn<SouvenirRefillMachine>(b, s);
             m.itemId = s.itemId;
             m.indexTag = &m.gameObject().createChild("Tag").addComponent<CommandIndexTag>();
             // The mirror case, with the stall already built. If there is none yet, both links are
             // left for the stall's maker to set.
             if (auto* stall = engine::Engine::current().findObjectOfType<SouvenirStall>(true)) {
                 stall->refiller = &m;
                 m.refillMachine = &stall->gameObject();
             }
         }},
        {"FloatStorage",
         [](Built& b, const StationLayout& s) {
             auto& m = queueStationOn<FloatStorage>(b, s);
             const auto j = settingsOf(s);
             m.targetPos = &childAt(m.gameObject(), "TargetPos", vecOr(j, "targetPos", s.position + engine::Vec3(0, -1, 0)));
             m.disposePos = &childAt(m.gameObject(), "DisposePos", vecOr(j, "disposePos", b.layout.disposePos));
             // Overrides the step queueStationOn has just set. Without the key the step is
             // therefore 0.25 along x, not the component's own default.
             m.offSet = vecOr(j, "offSet", engine::Vec3(0.25f, 0, 0.01f));
         }},
        {"TaxiMachine",
         [](Built& b, const StationLayout& s) {
             auto& m = queueStationOn<TaxiMachine>(b, s);
             const auto j = settingsOf(s);
             m.taxiWaitPos = &childAt(m.gameObject(), "TaxiWaitPos", vecOr(j, "taxiWaitPos", s.position + engine::Vec3(-3, -1, 0)));
             m.spawnPoint = &childAt(m.gameObject(), "SpawnPoint", vecOr(j, "spawnPoint", b.layout.disposePos));
             // This default is measured from the dispose place, not from the station: with a
             // dispose place at x = 2 the final point lies at x = -3.
             m.finalPoint = &childAt(m.gameObject(), "FinalPoint", vecOr(j, "finalPoint", b.layout.disposePos + engine::Vec3(-5, 0, 0)));
             m.offSet = vecOr(j, "offSet", engine::Vec3(1, 0, 0.01f));
         }},
        {"Kitchen",
         [](Built& b, const StationLayout& s) {
             auto& m = stationOn<Kitchen>(b, s);
             withClocksAndTag(m);
             const auto j = settingsOf(s);
             // The kitchen itself is complete by now, so a layout without slots just adds none.
             // The contains test must come first, because reading a missing key from a const JSON
             // object is undefined behaviour.
             if (!j.contains("slots") || !j["slots"].is_array()) return;
             int n = 0;
             for (const auto& e : j["slots"]) {
                 // Each slot is a full station of its own with a layout made up on the spot.
                 // Fields not set here, such as id and the clearing place, keep the defaults of
                 // StationLayout, and a missing position or target is taken from the kitchen.
                 StationLayout slotLayout;
                 // The counter keeps names apart: a kitchen called "Main" gets "MainSlot0",
                 // "MainSlot1" and so on, in layout order.
                 slotLayout.name = s.name + "Slot" + std::to_string(n++);
                 slotLayout.position = vecOr(e, "position", s.position);
                 slotLayout.target = vecOr(e, "target", s.target);
                 auto& slot = stationOn<KitchenSlot>(b, slotLayout);
                 slot.kitchen = &m;
                 // A slot that names no dish makes the kitchen's own item; one that names no
                 // ingredient gets 0.
                 slot.itemId = intOr(e, "dishId", s.itemId);
                 slot.conditionItemId = intOr(e, "ingredientId", 0);
                 slot.spawnPos = &childAt(slot.gameObject(), "SpawnPos", slotLayout.position);
                 slot.indexTag = &slot.gameObject().createChild("Tag").addComponent<CommandIndexTag>();
                 m.kitchenSlots.push_back(&slot);
             }
         }},
        {"WaterMachine",
         [](Built& b, const StationLayout& s) {
             auto& m = stationOn<WaterMachine>(b, s);
             m.itemId = s.itemId;
             withClocksAndTag(m);
             m.spawnsPos = shelfSets(m.gameObject(), 6);
         }},
        {"WaterManualMachine",
         [](Built& b, const StationLayout& s) {
             auto& m = stationOn<WaterManualMachine>(b, s);
             m.itemId = s.itemId;
             withClocksAndTag(m);
             m.spawnsPos = shelfSets(m.gameObject(), 6);
             // Its pick-up point stands next to it unless the layout places it.
             const auto j = settingsOf(s);
             // The pick-up point has no layout entry of its own, so one is filled in here and sent
             // through stationOn. By default both its position and the clerk's target shift by the
             // same 1.5 along x, which keeps the clerk's place relative to the station.
             StationLayout pickup;
             pickup.name = s.name + "PickUp";
             pickup.position = vecOr(j, "pickupPosition", s.position + engine::Vec3(1.5f, 0, 0));
             pickup.target = vecOr(j, "pickupTarget", s.target + engine::Vec3(1.5f, 0, 0));
             auto& p = stationOn<TakeAwayMachine>(b, pickup);
             p.indexTag = &p.gameObject().createChild("Tag").addComponent<CommandIndexTag>();
             p.Link(&m.gameObject());
         }},
    };
    return makers;
}

// Fills the two item factories with hidden template objects. Each id gets a Food and a
// HotelProduct that share one base object, so a change to that base shows in both.
void buildPools(Built& b) {
    auto& pools = b.scene.createObject("ItemPools");
    auto& foods = pools.addComponent<FoodFactory>();
    auto& products = pools.addComponent<ProductFactory>();
    auto addTemplate = [&](int id, FoodType type, std::vector<int> ingredients) {
        auto base = std::make_shared<FoodBaseScriptableObject>();
        base->foodId = id;
        base->type = type;
        base->ingredientIds = std::move(ingredients);
        auto& f = pools.createChild("Food_" + std::to_string(id));
        f.setActive(false);
        f.addComponent<Food>().foodBase = base;
        foods.foodPrefabs.push_back(f.getComponent<Food>());
        auto& p = pools.createChild("Product_" + std::to_string(id));
        p.setActive(false);
        p.addComponent<HotelProduct>().foodBase = base;
        products.foodPrefabs.push_back(p.getComponent<HotelProduct>());
    };
    for (const auto& f : b.layout.foods) addTemplate(f.id, static_cast<FoodType>(f.type), f.ingredientIds);
    // The wishes over the guests: a room (and a room for two) and the check-out.
    for (const auto& r : b.layout.rooms) {
        // A room takes up two ids, its own and the next one: room 10 adds templates 10 and 11,
        // whether or not it is a room for two. Ids in the layout have to leave space for this.
        addTemplate(r.id, FoodType::None, {});
        addTemplate(r.id + 1, FoodType::None, {});
    }
    addTemplate(CustomerFactory::kCheckOutWishId, FoodType::None, {});
    // Comes after the last addTemplate, so that the refresh sees the complete prefab lists.
    foods.RefreshIds();
    products.RefreshIds();
}

// The short-lived effects over a guest: the coin label and the like, happy and thank marks.
void registerEffectTemplates() {
    auto& engine = engine::Engine::current();
    engine.registerPrefab(LevelSceneBuilder::kCoinEffect, [](engine::GameObject& o) {
        o.addComponent<engine::ui::Text>();
        o.addComponent<CoinText>();
    });
    // These three prefabs have an empty setup: an instance gets no components here, while the coin
    // effect above gets its text and label.
    for (const char* name : {LevelSceneBuilder::kLikeEffect, LevelSceneBuilder::kHappyEffect, LevelSceneBuilder::kThankEffect})
        engine.registerPrefab(name, [](engine::GameObject&) {});
}

// Registers one recipe per guest id. Nothing is created in the scene yet; the lambda runs on the
// object the engine hands it when such a guest is made.
void registerGuestTemplates(const SceneLayout& layout) {
    auto& engine = engine::Engine::current();
    registerEffectTemplates();
    for (int id : layout.customerIds) {
        // Copied to locals and captured by value, because the engine keeps the lambda and may run
        // it after Build has returned and the layout is gone.
        int ring = layout.commandLength;
        float speed = layout.guestSpeed;
        engine.registerPrefab(LevelSceneBuilder::GuestPrefab(id), [id, ring, speed](engine::GameObject& o) {
            o.setName("Guest_" + std::to_string(id));
            o.setTag("Customer");
            auto& agent = o.addComponent<engine::NavAgent>();
            agent.setSpeed(speed);
            agent.setSnapRadius(4);
            o.addComponent<engine::Trigger>(0.3f);
            auto& body = o.createChild("Body");
            body.addComponent<engine::Animator>().loadController(kGuestAnimations);
            auto& guest = o.addComponent<CustomerController>();
            guest.id = id;
            guest.commandLength = ring;
            guest.navAgent = &agent;
            guest.clockFront = clockOn(o, "ClockFront");
            guest.clockBack = clockOn(o, "ClockBack");
            guest.happyStatus = &o.createChild("HappyStatus");
            guest.happyStatus->setActive(false);
            guest.coinBoost = &o.createChild("CoinBoost");
            // Effects are referred to by prefab name, so these must be the same constants that
            // registerEffectTemplates uses.
            guest.coinEffectPrefab = LevelSceneBuilder::kCoinEffect;
            guest.likeEffectPrefab = LevelSceneBuilder::kLikeEffect;
            guest.happyEffectPrefab = LevelSceneBuilder::kHappyEffect;
            guest.thankEffectPrefab = LevelSceneBuilder::kThankEffect;
        });
    }
}

// Places the clerk and returns the component that Build stores in Built for the desks, stations
// and rooms.
AssistantCharacter& buildClerk(Built& b) {
    auto& o = b.scene.createObject("Clerk");
    o.setTag(AssistantCharacter::TAG);
    o.setPosition(b.layout.clerkPos);
    auto& agent = o.addComponent<engine::NavAgent>();
    agent.setSpeed(b.layout.clerkSpeed);
    agent.setSnapRadius(4);
    o.createChild("Body").addComponent<engine::Animator>().loadController(kClerkAnimations);
    auto& clerk = o.addComponent<AssistantCharacter>();
    clerk.navAgent = &agent;
    // The layout's speed goes to the agent and to both speed fields, so the three agree at the
    // start.
    clerk.moveSpeedBase = b.layout.clerkSpeed;
    clerk.originNavSpeed = b.layout.clerkSpeed;
    clerk.hands = {&o.createChild("HandLeft"), &o.createChild("HandRight")};
    clerk.bubble = &o.createChild("Bubble");
    // The position in the list is the look id, so look 0 is "male_0" and the last one is "male_7".
    // The order must not change.
    for (int look = 0; look < kClerkLooks; ++look) clerk.skins.push_back("male_" + std::to_string(look));
    return clerk;
}

// A desk has no id and no locked or unlocked looks, which is why it bypasses stationOn. What it
// does is given by the callback, which the desk keeps; whatever the callback captures must live as
// long as the desk.
VirtualMachine& buildDesk(Built& b, const std::string& name, const DeskLayout& d, std::function<void()> work) {
    auto& o = b.scene.createObject(name);
    o.setPosition(d.position);
    o.addComponent<engine::Selectable>(0.6f);
    auto& desk = o.addComponent<VirtualMachine>();
    desk.target = &childAt(o, "Target", d.target);
    desk.character = b.clerk;
    desk.workEvent = std::move(work);
    desk.indexTag = &o.createChild("Tag").addComponent<CommandIndexTag>();
    return desk;
}

// Sets up a room much like a station, but by hand: it has seats in place of points, a third clock
// besides the two work clocks, and no locked or unlocked children.
void buildRoom(Built& b, const RoomLayout& r) {
    auto& o = b.scene.createObject(r.name);
    o.setPosition(r.position);
    o.addComponent<engine::Selectable>(0.8f);
    auto& room = o.addComponent<RestRoom>();
    room.id = r.id;
    room.character = b.clerk;
    room.isDoubleTable = r.isDoubleTable;
    room.cleanRoomId = r.cleanRoomId;
    room.cleanItemId = r.cleanItemId;
    room.target = &childAt(o, "Target", r.target);
    room.targetClear = r.targetClear ? &childAt(o, "TargetClear", *r.targetClear) : room.target;
    for (size_t i = 0; i < r.seats.size(); ++i) room.arrayTarget.push_back(&childAt(o, "Seat" + std::to_string(i), r.seats[i]));
    room.clock = clockOn(o, "Clock");
    room.workClockNormal = clockOn(o, "WorkClock");
    room.workClockBoost = clockOn(o, "WorkClockBoost");
    room.workClock = room.workClockNormal;
    room.indexTag = &o.createChild("Tag").addComponent<CommandIndexTag>();
    // Loops over the addresses of the five fields, so each pass creates a hidden child and writes
    // it into the room itself. Looping over the pointers' values would fill only copies.
    for (auto** part : {&room.arrowEffect, &room.trash, &room.bookedSign, &room.fxBorder, &room.fxSmoke}) {
        *part = &o.createChild("Part");
        (*part)->setActive(false);
    }
    // The loop names each part "Part"; the real names can be given only now that the fields tell
    // the parts apart.
    room.arrowEffect->setName("Arrow");
    room.trash->setName("Trash");
    room.bookedSign->setName("Booked");
    room.fxBorder->setName("Border");
    room.fxSmoke->setName("Smoke");
}

// The camera opens on the lobby view; the game loop zooms it to the level view and back.
void buildCamera(Built& b) {
    const auto& c = b.layout.camera;
    auto& o = b.scene.createObject("Main Camera");
    o.setTag(Camera::kMainTag);
    o.setPosition(c.zoomOutPos);
    auto& camera = o.addComponent<Camera>();
    // Size and position start at the same values the zoom controller gets as its zoomed-out view,
    // so the opening picture matches the one it returns to.
    camera.orthographicSize = c.zoomOutSize;
    auto& zoom = o.addComponent<CameraZoomController>();
    zoom.camera = &camera;
    zoom.zoomInSize = c.zoomInSize;
    zoom.zoomOutSize = c.zoomOutSize;
    zoom.zoomInPos = c.zoomInPos;
    zoom.zoomOutPos = c.zoomOutPos;
}

// Marks the heads of the check-in and check-out lines. They use the same layout positions as the
// factory's TargetPos and TargetOutPos but are separate objects; the tags tell the two lines
// apart.
void buildLineTriggers(Built& b) {
    auto& in = point(b.scene, "WaitPointIn", b.layout.targetPos);
    in.setTag(CustomerController::CHECKIN_TAG);
    in.addComponent<engine::Trigger>(0.3f);
    auto& out = point(b.scene, "WaitPointOut", b.layout.targetOutPos);
    out.setTag(CustomerController::CHECKOUT_TAG);
    out.addComponent<engine::Trigger>(0.3f);
}

}  // namespace

// The one place that forms this name, used both to register a prefab and to list it in the
// factory, so the two cannot drift apart. Id 3 gives "Guest_3".
std::string LevelSceneBuilder::GuestPrefab(int guestId) { return "Guest_" + std::to_string(guestId); }

void LevelSceneBuilder::Build(engine::Scene& scene, const SceneLayout& layout) {
    auto& engine = engine::Engine::current();
    // Stands before the first object is created and lasts until Build returns, because components
    // are added first and get their fields and links afterwards.
    engine::Engine::DeferAwake defer(engine);
    engine::NavMesh::get().setAreas(layout.walkable);
    Built b{scene, layout};

    auto& level = scene.createObject("Level");
    level.addComponent<LevelScore>();
    level.addComponent<EnergyBuffController>();
    level.addComponent<OrderFactory>();
    level.addComponent<GameController>();  // after LevelScore, which it then uses
    buildCamera(b);
    buildPools(b);
    registerGuestTemplates(layout);

    // Must precede the factory, desks, stations and rooms, which copy this pointer when they are
    // built and are not updated later.
    b.clerk = &buildClerk(b);
    buildLineTriggers(b);

    auto& factoryObject = scene.createObject("CustomerFactory");
    auto& factory = factoryObject.addComponent<CustomerFactory>();
    factory.clerkCharacter = b.clerk;
    factory.receiptTableId = layout.receiptTableId;
    factory.spawnPos = &point(scene, "SpawnPos", layout.spawnPos);
    factory.disposePos = &point(scene, "DisposePos", layout.disposePos);
    factory.targetPos = &point(scene, "TargetPos", layout.targetPos);
    factory.targetOutPos = &point(scene, "TargetOutPos", layout.targetOutPos);
    factory.clerkPos = &point(scene, "ClerkPos", layout.clerkPos);
    factory.customerIds = layout.customerIds;
    // Pushed in the order of customerIds, so that with an empty list at the start the same index
    // means the same guest in both.
    for (int id : layout.customerIds) factory.customerPrefabs.push_back(GuestPrefab(id));
    factory.workClockNormal = clockOn(factoryObject, "CheckoutClock");
    factory.workClockBoost = clockOn(factoryObject, "CheckoutClockBoost");
    factory.workClock = factory.workClockNormal;

    // The desks keep their callbacks after Build returns, so these capture a copy of the pointer.
    // The factory has to live as long as the desks do.
    CustomerFactory* f = &factory;
    buildDesk(b, "CheckInDesk", layout.checkInDesk, [f] { f->OnSelectCheckInLine(); });
    buildDesk(b, "CheckOutDesk", layout.checkOutDesk, [f] { f->OnSelectCheckOutLine(); });

    for (const auto& s : layout.stations) {
        auto it = stationMakers().find(s.kind);
        // An unknown kind costs only that one station; the loop goes on and the rest of the level
        // is still built.
        if (it == stationMakers().end()) {
            engine::logWarning("LevelSceneBuilder: no station of kind " + s.kind + " (" + s.name + ") in this build");
            continue;
        }
        it->second(b, s);
    }
    // A room names its clean room by id, not by pointer, so it makes no difference here whether
    // that station was built or skipped.
    for (const auto& r : layout.rooms) buildRoom(b, r);
}

}  // namespace game
