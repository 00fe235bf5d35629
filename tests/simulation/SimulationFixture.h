/*
 * Builds the scene that the simulation tests share: message bus, data tables, item factories, a
 * walkable floor and a clerk with two hands. SetUp leaves the tables empty and the bonuses at
 * zero, so a test adds just the machines, ingredients and templates it needs. An item goes from
 * AddFoodTemplate through the food factory into a hand by GiveClerk, and Hands reads it back.
 * BusRecorder listens on the same bus that Send writes to.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/PassHelperController.h"
#include "data/tables/SkinDataController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/NavAgent.h"
#include "engine/world/NavMesh.h"
#include "engine/storage/Prefs.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/boosts/EnergyBuffController.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/items/HotelProduct.h"
#include "simulation/items/ProductFactory.h"
#include "support/EngineHarness.h"

namespace simtest {

// Records every message of the given types.
class BusRecorder : public game::IMessageHandle {
public:
    // Needs a MessageManager in the scene already. The bus is given this very object as handler,
    // so the recorder has to stay in place while it is subscribed.
    explicit BusRecorder(std::vector<game::ZubMessageType> types) : types_(std::move(types)) {
        for (auto t : types_) tokens_.Add(game::MessageManager::Instance(), t, *this);
    }
    void Handle(const game::Message& m) override { seen.push_back(m.type); }
    int count(game::ZubMessageType t) const { return static_cast<int>(std::count(seen.begin(), seen.end(), t)); }
    // In order of arrival, repeats included, so a test can check the sequence as well as the
    // count.
    std::vector<game::ZubMessageType> seen;

private:
    std::vector<game::ZubMessageType> types_;
    game::BusSubscriptions tokens_;
};

// A level scene stand-in: the bus and tables, the item pools, a walkable floor and a clerk.
class SimulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& eng = h.engine();
        // A floor of 40 by 40 units around the origin, without holes.
        engine::NavMesh::get().setAreas({engine::NavRect::fromCorners(-20, -20, 20, 20)});
        auto& systems = eng.createObject("Systems");
        systems.addComponent<game::MessageManager>();
        levels = &systems.addComponent<game::LevelDataController>();
        hotels = &systems.addComponent<game::HotelDataController>();
        helpers = &systems.addComponent<game::PassHelperController>();
        skins = &systems.addComponent<game::SkinDataController>();
        buff = &systems.addComponent<game::EnergyBuffController>();
        // The fixture and the controller share this one level, so a change made through the member
        // is what the controller sees.
        level = std::make_shared<game::LevelData>();
        level->chapter = 1;
        level->id = 5;
        levels->currentLevel = level;
        levels->boosts.clear();
        hotels->machinesData.clear();
        hotels->ingredientsData.clear();
        SetHelp(0, 0);
        SetOutfit(0, 0);

        auto& pools = eng.createObject("Pools");
        foods = &pools.addComponent<game::FoodFactory>();
        auto& pictures = eng.createObject("Pictures");
        products = &pictures.addComponent<game::ProductFactory>();
        templates = &eng.createObject("Templates");
        // Only a parent for the templates that AddFoodTemplate makes; the items in play are
        // spawned from them by the factories.
        templates->setActive(false);

        auto& clerkObject = eng.createObject("Clerk");
        clerkObject.setTag("Clerk");
        clerkObject.addComponent<engine::NavAgent>().setSpeed(4);
        auto& left = clerkObject.createChild("LeftHand");
        auto& right = clerkObject.createChild("RightHand");
        bubble = &clerkObject.createChild("Bubble");
        clerk = &clerkObject.addComponent<game::AssistantCharacter>();
        clerk->hands = {&left, &right};
        clerk->bubble = bubble;
        clerk->bubbleObject = {"full", "working", "noroom0", "noroom1"};
        // The first frame runs only now, after hands and bubble are set, so that the components
        // start with their fields filled in.
        h.step();
    }

    // Parses a table with a single helper, id 0. Just the two multipliers vary; the other fields
    // keep neutral values.
    void SetHelp(int workTimeMult, int speedMult) {
        helpers->Parse(R"({"passHelpers":[{"id":0,"speedMult":)" + std::to_string(speedMult) +
                       R"(,"maxQueue":3,"orderIntervalPlus":0,"workTimeMult":)" + std::to_string(workTimeMult) +
                       R"(,"greenTimePlus":0}]})");
    }

    // Replaces the whole skin table with one record, so a second call overrides the first and the
    // bonuses do not add up.
    void SetOutfit(int workTimeBonus, int movementBonus) {
        game::SkinData data;
        game::SkinModel model;
        model.idSkin = helpers ? skins->WornSkin() : 0;  // the worn uniform's record
        model.workTimeBonus = workTimeBonus;
        model.movementBonus = movementBonus;
        data.arrSkin.push_back(model);
        skins->skinData = data;
    }

    // The returned row is the one the table holds by shared pointer, so a test may still edit it,
    // and rows added later do not move it. Work times go by level, the first entry for level 1.
    game::MachineData& AddMachine(int id, int unlock, std::vector<float> workTimes) {
        auto data = std::make_shared<game::MachineData>();
        data->id = id;
        data->unlock = unlock;
        data->workTimes = std::move(workTimes);
        hotels->machinesData.push_back(data);
        return *data;
    }

    void AddIngredient(int id, std::vector<int> golds) {
        auto data = std::make_shared<game::IngredientData>();
        data->id = id;
        data->golds = std::move(golds);
        hotels->ingredientsData.push_back(data);
    }

    // A food template (and its picture) with this id.
    void AddFoodTemplate(int id, std::vector<int> ingredients = {}, game::FoodType type = game::FoodType::Food) {
        auto base = std::make_shared<game::FoodBaseScriptableObject>();
        base->foodId = id;
        base->ingredientIds = std::move(ingredients);
        base->type = type;
        auto& food = templates->createChild("Food" + std::to_string(id)).addComponent<game::Food>();
        // Food and picture share one base object, so they agree on id, type and ingredients.
        food.foodBase = base;
        foods->foodPrefabs.push_back(&food);
        // Comes after the push, so that the factory's ids take in the new template before anything
        // is spawned by id.
        foods->RefreshIds();
        auto& picture = templates->createChild("Product" + std::to_string(id)).addComponent<game::HotelProduct>();
        picture.foodBase = base;
        products->foodPrefabs.push_back(&picture);
        products->RefreshIds();
    }

    // Puts an item of this id into the clerk's next free hand.
    void GiveClerk(int id) {
        game::Food* food = foods->SpawnFoodById(id, nullptr);
        // A fatal assertion leaves only this helper: the test is marked as failed but runs on with
        // the hand unfilled. A template with this id has to be added first.
        ASSERT_NE(food, nullptr);
        clerk->TakeItem(*food);
    }

    // One entry per hand, in hand order, with 0 for an empty one: {7, 0} means item 7 in the first
    // hand and nothing in the second.
    std::vector<int> Hands() const {
        std::vector<int> out;
        for (auto* f : clerk->handItems) out.push_back(f ? f->FoodId() : 0);
        return out;
    }

    void Send(game::ZubMessageType type) { game::MessageManager::Instance().SendMessage(game::Message(type)); }

    // Owns the engine, and with it the objects that the raw pointers below refer to; the fixture
    // never deletes them itself. As the first member it is built before the others and destroyed
    // after them.
    testing_support::EngineHarness h;
    game::LevelDataController* levels = nullptr;
    game::HotelDataController* hotels = nullptr;
    game::PassHelperController* helpers = nullptr;
    game::SkinDataController* skins = nullptr;
    game::EnergyBuffController* buff = nullptr;
    game::FoodFactory* foods = nullptr;
    game::ProductFactory* products = nullptr;
    engine::GameObject* templates = nullptr;
    engine::GameObject* bubble = nullptr;
    game::AssistantCharacter* clerk = nullptr;
    std::shared_ptr<game::LevelData> level;
};

}  // namespace simtest
