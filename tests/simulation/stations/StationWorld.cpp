/*
 * Builds a small running hotel inside the engine harness and gives tests short ways to fill its
 * tables, place guests and drive a level. The constructor lays the floor, then creates the
 * services, the item pools, the guest factory and the clerk, and finally subscribes a probe that
 * copies customer orders into a list. Tests add their rows and stations next and then call
 * StartLevel, which initialises the machines before it announces the game. Objects belong to the
 * engine in the harness, so the pointers kept here are plain views.
 */
#include "StationWorld.h"

#include <any>

#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/bus/IMessageHandle.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "engine/world/NavAgent.h"
#include "engine/world/NavMesh.h"
#include "engine/world/Selectable.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/items/HotelProduct.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/items/ProductFactory.h"

namespace game {

class StationWorld::OrderProbe : public IMessageHandle {
public:
    explicit OrderProbe(StationWorld& w) : world(w) {}
    // A message without data is stored with an empty payload, so the length of orders still equals
    // the number of deliveries.
    void Handle(const Message& m) override { world.orders.emplace_back(m.type, m.data.value_or(Message::Data{})); }
    StationWorld& world;
};

StationWorld::StationWorld() {
    auto& eng = h.engine();
    // The walkable square reaches 50 units from the origin in each direction and has to contain
    // the points used below, the farthest being the exit at x 40. Setting it here also replaces
    // areas that an earlier test may have changed.
    engine::NavMesh::get().setAreas({engine::NavRect::fromCorners(-50, -50, 50, 50)});
    auto& services = eng.createObject("Services");
    bus = &services.addComponent<MessageManager>();
    hotels = &services.addComponent<HotelDataController>();
    levels = &services.addComponent<LevelDataController>();
    score = &services.addComponent<LevelScore>();
    auto& pool = eng.createObject("Foods");
    foods = &pool.addComponent<FoodFactory>();
    auto& pictures = eng.createObject("Products");
    products = &pictures.addComponent<ProductFactory>();
    // Gives the level table a current level before the guest factory and the clerk are created.
    SetLevel(1);
    auto& out = Point("Exit", {40, 0, 0});
    auto& in = Point("CheckIn", {20, 10, 0});
    auto& outLine = Point("CheckOut", {20, -10, 0});
    auto& guests = eng.createObject("Guests");
    factory = &guests.addComponent<CustomerFactory>();
    factory->disposePos = &out;
    factory->targetPos = &in;
    factory->targetOutPos = &outLine;
    auto& clerkObject = eng.createObject("Clerk");
    clerkObject.setTag(AssistantCharacter::TAG);
    // The agent is added before the character, which hands it out through NavAgent() a few lines
    // below.
    clerkObject.addComponent<engine::NavAgent>();
    clerk = &clerkObject.addComponent<AssistantCharacter>();
    clerk->originNavSpeed = 30;
    clerk->InitStat();
    clerk->NavAgent()->setSpeed(30);
    probe_ = std::make_unique<OrderProbe>(*this);
    probeTokens_.Add(*bus, ZubMessageType::OnCustomerOrder, *probe_);
}

StationWorld::~StationWorld() {
    // Unsubscribes while the bus and the probe are both alive. The harness is declared first and
    // so destroyed last. The destructor is defined here because the unique_ptr needs the complete
    // OrderProbe type to delete it.
    probeTokens_.Clear();
}

engine::GameObject& StationWorld::Point(const std::string& name, engine::Vec3 at) {
    auto& p = h.engine().createObject(name);
    p.setPosition(at);
    return p;
}

MachineData& StationWorld::AddMachine(int id, int unlock, std::vector<float> workTimes, std::vector<int> count,
                                      std::vector<float> activeTimes) {
    auto m = std::make_shared<MachineData>();
    m->id = id;
    m->unlock = unlock;
    m->workTimes = std::move(workTimes);
    m->count = std::move(count);
    m->activeTimes = std::move(activeTimes);
    hotels->machinesData.push_back(m);
    // The reference stays valid when more rows are added: the vector holds shared pointers, so its
    // growth moves the pointers and not the row. A test may adjust the row through it before
    // StartLevel.
    return *m;
}

IngredientData& StationWorld::AddIngredient(int id, std::vector<int> golds) {
    auto i = std::make_shared<IngredientData>();
    i->id = id;
    i->unlock = 1;
    i->golds = std::move(golds);
    hotels->ingredientsData.push_back(i);
    return *i;
}

namespace {
// An inactive item template of the given id under its factory's object, listed by the factory.
template <class Item, class Factory>
void AddTemplate(Factory& factory, const std::string& name, int id, std::vector<int> ingredients) {
    auto base = std::make_shared<FoodBaseScriptableObject>();
    base->foodId = id;
    base->ingredientIds = std::move(ingredients);
    auto& object = factory.gameObject().createChild(name + std::to_string(id));
    // The word template is needed because the type of object depends on the Factory parameter;
    // without it the < would be read as a comparison.
    auto& item = object.template addComponent<Item>();
    item.foodBase = base;
    object.setActive(false);
    factory.foodPrefabs.push_back(&item);
    // Comes last, when the new template is listed and has its foodBase with the id.
    factory.RefreshIds();
}
}  // namespace

void StationWorld::AddFood(int id, std::vector<int> ingredients) { AddTemplate<Food>(*foods, "Food", id, std::move(ingredients)); }

void StationWorld::AddProduct(int id, std::vector<int> ingredients) {
    AddTemplate<HotelProduct>(*products, "Product", id, std::move(ingredients));
}

void StationWorld::SetLevel(int id, int chapter) {
    // Replaces the whole level row instead of editing it. Stations that are already initialised
    // keep their lock until InitMachine runs again.
    auto level = std::make_shared<LevelData>();
    level->id = id;
    level->chapter = chapter;
    level->limitTime = 300;
    levels->currentLevel = level;
}

CustomerController& StationWorld::SpawnGuest(engine::Vec3 at, CustomerState state) {
    auto& object = h.engine().createObject("Guest" + std::to_string(++guests_));
    object.setPosition(at);
    auto& agent = object.addComponent<engine::NavAgent>();
    agent.setSpeed(30);
    auto& guest = object.addComponent<CustomerController>();
    // Set after the component is added, so the requested state has the last word over whatever the
    // guest starts with.
    guest.state = state;
    return guest;
}

Food& StationWorld::GiveClerk(int foodId) {
    // The id needs a template from AddFood first, because the result is dereferenced at once.
    Food* food = foods->SpawnFoodById(foodId, nullptr);
    clerk->TakeItem(*food);
    return *food;
}

void StationWorld::StartLevel() {
    // Machines come first so that they are initialised for the current level when the two messages
    // arrive. Kitchen slots are included, as the search goes by the base type. A second call on
    // the same world starts the next level.
    for (MachineBase* m : h.engine().findObjectsOfType<MachineBase>()) m->InitMachine();
    Send(ZubMessageType::OnGameStart);
    Send(ZubMessageType::OnGamePlay);
}

void StationWorld::Send(ZubMessageType type, Message::Data data) { bus->SendMessage(Message(type, std::move(data))); }

void StationWorld::Tap(MachineBase& station) {
    // Goes through the station's Selectable, so its own tap handling decides what happens,
    // including ignoring the tap when locked. A station without one is passed over silently.
    auto* selectable = station.getComponent<engine::Selectable>();
    if (selectable) selectable->tap();
}

}  // namespace game
