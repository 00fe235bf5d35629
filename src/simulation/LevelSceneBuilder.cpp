#include "simulation/LevelSceneBuilder.h"

#include <functional>
#include <map>
#include <memory>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavAgent.h"
#include "engine/NavMesh.h"
#include "engine/Scene.h"
#include "engine/Selectable.h"
#include "engine/Trigger.h"
#include "simulation/AssistantCharacter.h"
#include "simulation/CommandIndexTag.h"
#include "simulation/CustomerController.h"
#include "simulation/CustomerFactory.h"
#include "simulation/EnergyBuffController.h"
#include "simulation/Food.h"
#include "simulation/FoodFactory.h"
#include "simulation/HotelProduct.h"
#include "simulation/LevelScore.h"
#include "simulation/OrderFactory.h"
#include "simulation/ProductFactory.h"
#include "simulation/RestRoom.h"
#include "simulation/RoundClockController.h"
#include "simulation/SceneLayout.h"
#include "simulation/VirtualMachine.h"
#include "simulation/stations/CheeseMachine.h"
#include "simulation/stations/CleanRoom.h"
#include "simulation/stations/KebabMachine.h"
#include "simulation/stations/ToppingMachine.h"

namespace game {

namespace {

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

engine::GameObject& childAt(engine::GameObject& parent, const std::string& name, const engine::Vec3& world) {
    auto& c = parent.createChild(name);
    c.setPosition(world);
    return c;
}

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

template <class T>
T& stationOn(Built& b, const StationLayout& s) {
    auto& o = b.scene.createObject(s.name);
    o.setPosition(s.position);
    looks(o);
    o.addComponent<engine::Selectable>(0.6f);
    auto& m = o.addComponent<T>();
    m.id = s.id;
    m.character = b.clerk;
    m.target = &childAt(o, "Target", s.target);
    m.targetClear = s.targetClear ? &childAt(o, "TargetClear", *s.targetClear) : m.target;
    for (size_t i = 0; i < s.points.size(); ++i) m.arrayTarget.push_back(&childAt(o, "Point" + std::to_string(i), s.points[i]));
    return m;
}

template <class T>
void withClocksAndTag(T& m) {
    m.workClockNormal = clockOn(m.gameObject(), "WorkClock");
    m.workClockBoost = clockOn(m.gameObject(), "WorkClockBoost");
    m.workClock = m.workClockNormal;
    m.indexTag = &m.gameObject().createChild("Tag").template addComponent<CommandIndexTag>();
}

using StationMaker = std::function<void(Built&, const StationLayout&)>;

const std::map<std::string, StationMaker>& stationMakers() {
    static const std::map<std::string, StationMaker> makers = {
        {"CleanRoom",
         [](Built& b, const StationLayout& s) {
             auto& m = stationOn<CleanRoom>(b, s);
             m.itemId = s.itemId;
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
    };
    return makers;
}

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
        addTemplate(r.id, FoodType::None, {});
        addTemplate(r.id + 1, FoodType::None, {});
    }
    addTemplate(CustomerFactory::kCheckOutWishId, FoodType::None, {});
    foods.RefreshIds();
    products.RefreshIds();
}

void registerGuestTemplates(const SceneLayout& layout) {
    auto& engine = engine::Engine::current();
    for (int id : layout.customerIds) {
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
            body.addComponent<engine::Animator>();
            auto& guest = o.addComponent<CustomerController>();
            guest.id = id;
            guest.commandLength = ring;
            guest.navAgent = &agent;
            guest.clockFront = clockOn(o, "ClockFront");
            guest.clockBack = clockOn(o, "ClockBack");
            guest.happyStatus = &o.createChild("HappyStatus");
            guest.happyStatus->setActive(false);
            guest.coinBoost = &o.createChild("CoinBoost");
        });
    }
}

AssistantCharacter& buildClerk(Built& b) {
    auto& o = b.scene.createObject("Clerk");
    o.setTag(AssistantCharacter::TAG);
    o.setPosition(b.layout.clerkPos);
    auto& agent = o.addComponent<engine::NavAgent>();
    agent.setSpeed(b.layout.clerkSpeed);
    agent.setSnapRadius(4);
    o.createChild("Body").addComponent<engine::Animator>();
    auto& clerk = o.addComponent<AssistantCharacter>();
    clerk.navAgent = &agent;
    clerk.moveSpeedBase = b.layout.clerkSpeed;
    clerk.originNavSpeed = b.layout.clerkSpeed;
    clerk.hands = {&o.createChild("HandLeft"), &o.createChild("HandRight")};
    clerk.bubble = &o.createChild("Bubble");
    return clerk;
}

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
    for (auto** part : {&room.arrowEffect, &room.trash, &room.bookedSign, &room.fxBorder, &room.fxSmoke}) {
        *part = &o.createChild("Part");
        (*part)->setActive(false);
    }
    room.arrowEffect->setName("Arrow");
    room.trash->setName("Trash");
    room.bookedSign->setName("Booked");
    room.fxBorder->setName("Border");
    room.fxSmoke->setName("Smoke");
}

void buildLineTriggers(Built& b) {
    auto& in = point(b.scene, "WaitPointIn", b.layout.targetPos);
    in.setTag(CustomerController::CHECKIN_TAG);
    in.addComponent<engine::Trigger>(0.3f);
    auto& out = point(b.scene, "WaitPointOut", b.layout.targetOutPos);
    out.setTag(CustomerController::CHECKOUT_TAG);
    out.addComponent<engine::Trigger>(0.3f);
}

}  // namespace

std::string LevelSceneBuilder::GuestPrefab(int guestId) { return "Guest_" + std::to_string(guestId); }

void LevelSceneBuilder::Build(engine::Scene& scene, const SceneLayout& layout) {
    auto& engine = engine::Engine::current();
    engine::Engine::DeferAwake defer(engine);
    engine::NavMesh::get().setAreas(layout.walkable);
    Built b{scene, layout};

    auto& level = scene.createObject("Level");
    level.addComponent<LevelScore>();
    level.addComponent<EnergyBuffController>();
    level.addComponent<OrderFactory>();
    buildPools(b);
    registerGuestTemplates(layout);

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
    for (int id : layout.customerIds) factory.customerPrefabs.push_back(GuestPrefab(id));
    factory.workClockNormal = clockOn(factoryObject, "CheckoutClock");
    factory.workClockBoost = clockOn(factoryObject, "CheckoutClockBoost");
    factory.workClock = factory.workClockNormal;

    CustomerFactory* f = &factory;
    buildDesk(b, "CheckInDesk", layout.checkInDesk, [f] { f->OnSelectCheckInLine(); });
    buildDesk(b, "CheckOutDesk", layout.checkOutDesk, [f] { f->OnSelectCheckOutLine(); });

    for (const auto& s : layout.stations) {
        auto it = stationMakers().find(s.kind);
        if (it == stationMakers().end()) {
            engine::logWarning("LevelSceneBuilder: no station of kind " + s.kind + " (" + s.name + ") in this build");
            continue;
        }
        it->second(b, s);
    }
    for (const auto& r : layout.rooms) buildRoom(b, r);
}

}  // namespace game
