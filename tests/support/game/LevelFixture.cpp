#include "support/game/LevelFixture.h"

#include <stdexcept>

#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/PassHelperController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/Selectable.h"
#include "screens/ScreenMachines.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/GameController.h"
#include "simulation/LevelSceneBuilder.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/stations/RestRoom.h"
#include "simulation/SceneLayout.h"

namespace fixtures {

using game::ZubMessageType;

size_t BusLog::count(ZubMessageType type) const {
    size_t n = 0;
    for (const auto& m : messages)
        if (m.type == type) ++n;
    return n;
}

LevelFixture::LevelFixture(testing_support::EngineHarness& harness)
    : h_(harness), hotelJson_(DefaultHotel()), layoutJson_(DefaultLayout()),
      helpJson_(R"({"passHelpers":[{"id":0},{"id":1},{"id":2},{"id":3},{"id":4}]})") {
    // The small scenes lack the objects the shipped tutorials of their hotel point at.
    h_.expectError("Tutorials: no object");
}

LevelFixture::~LevelFixture() {
    busTokens_.Clear();
}

std::string LevelFixture::DefaultHotel() {
    return R"({"id":1,"sceneName":"Hotel_Test",
      "rooms":[{"id":10101,"upgradeDuration":[0,5],"ordersWaitTime":[10,12]}],
      "ingredients":[{"id":10201,"golds":[12,14]},{"id":10202,"golds":[8,9]},{"id":10205,"golds":[0]}],
      "machines":[{"id":11001,"workTimes":[5,6]},{"id":11101,"workTimes":[3,2]},{"id":11501,"workTimes":[2,2]}],
      "tipData":{"id":2001999,"greenTips":[10,11],"yellowTips":[5,6]}})";
}

std::string LevelFixture::DefaultLayout() {
    return R"({"hotelId":1,"sceneName":"Hotel_Test","walkable":[[-12,-6,12,8]],
      "spawnPos":[-6,-4],"disposePos":[-6.5,-4.5],"targetPos":[-1.5,3],"targetOutPos":[1.5,3],
      "clerkPos":[0,4],"receiptTableId":11001,
      "checkInDesk":{"position":[-1,4.6],"target":[-0.4,4]},"checkOutDesk":{"position":[1,4.6],"target":[0.4,4]},
      "customerIds":[1,2,3],"commandLength":6,"guestSpeed":4,"clerkSpeed":4,
      "stations":[{"kind":"CleanRoom","id":11101,"name":"CleanRoom","position":[6,6],"target":[6,5],"itemId":10205},
                  {"kind":"KebabMachine","id":11501,"name":"Fridge","position":[4,6],"target":[4,5],"itemId":10201}],
      "rooms":[{"id":10101,"name":"Room","position":[-3,-1],"target":[-3,0.2],"seats":[[-3.5,-1],[-2.5,-1]],
                "isDoubleTable":false,"cleanRoomId":11101,"cleanItemId":10205}],
      "foods":[{"id":10201,"type":"drink"},{"id":10202,"type":"food"},{"id":10205}]})";
}

std::string LevelFixture::Level(int levelId, const std::string& customers, const std::string& orders, int maxQueue,
                                int objectiveId) {
    return R"({"objectiveId":)" + std::to_string(objectiveId) + R"(,"chapter":1,"id":)" + std::to_string(levelId) +
           R"(,"limitTime":300,"objective":1,"maxQueueCount":)" + std::to_string(maxQueue) + R"(,"customers":[)" +
           customers + R"(],"orderInterval":0,"orders":[)" + orders + "]}";
}

void LevelFixture::build() {
    if (built_) return;
    built_ = true;
    auto& e = h_.engine();
    auto& services = e.createObject("Services");
    auto& bus = services.addComponent<game::MessageManager>();
    auto& hotels = services.addComponent<game::HotelDataController>();
    hotels.LoadHotelTexts({{"hotel_test", hotelJson_}});
    services.addComponent<game::LevelDataController>();
    services.addComponent<game::PassHelperController>().Parse(helpJson_);
    for (int t = 0; t < game::kZubMessageTypeCount; ++t) busTokens_.Add(bus, static_cast<ZubMessageType>(t), bus_);
    game::LevelSceneBuilder::Build(*e.activeScene(), game::SceneLayout::Parse(layoutJson_));
    screens_ = &game::ScreenMachines::Build(e.createObject("Canvas"));  // bare machines: no screens on them
    h_.step();
}

game::LevelData& LevelFixture::start(const std::string& levelJson) {
    build();
    level_ = game::LevelData::Parse(levelJson);
    game::LevelDataController::Instance().currentLevel = level_;
    // As the in-level screen starts a level: frame 1 stamps the start, frame 2 spawns and sends
    // OnGameStart (stations initialised) and OnGamePlay.
    auto& loop = game::GameController::Instance();
    loop.currentLevel = level_;
    loop.ResetGame();
    loop.StartGameLoop();
    h_.step();
    h_.step();
    return *level_;
}

void LevelFixture::end() {
    auto& bus = game::MessageManager::Instance();
    bus.SendMessage(game::Message(ZubMessageType::OnGamePause));
    bus.SendMessage(game::Message(ZubMessageType::OnGameEnd));
}

void LevelFixture::tap(const std::string& objectName) {
    auto* o = h_.engine().find(objectName);
    if (!o) throw std::runtime_error("no object " + objectName + " to tap");
    auto* target = o->getComponent<engine::Selectable>();
    if (!target) throw std::runtime_error(objectName + " takes no taps");
    target->tap();
    h_.step();
}

game::CustomerFactory& LevelFixture::factory() const { return game::CustomerFactory::Instance(); }
game::LevelScore& LevelFixture::score() const { return game::LevelScore::Instance(); }
game::GameController& LevelFixture::loop() const { return game::GameController::Instance(); }

game::AssistantCharacter& LevelFixture::clerk() const {
    auto* c = h_.engine().findObjectOfType<game::AssistantCharacter>();
    if (!c) throw std::runtime_error("no clerk");
    return *c;
}

game::RestRoom& LevelFixture::room(int id) const {
    for (auto* r : h_.engine().findObjectsOfType<game::RestRoom>())
        if (r->id == id) return *r;
    throw std::runtime_error("no room " + std::to_string(id));
}

std::vector<game::CustomerController*> LevelFixture::guests() const {
    std::vector<game::CustomerController*> out;
    for (auto* g : h_.engine().findObjectsOfType<game::CustomerController>())
        if (!g->IsFollower()) out.push_back(g);
    return out;
}

}  // namespace fixtures
