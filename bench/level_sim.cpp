// One whole level of hotel 1 simulated headless at 60 frames a game second: the hotel scene built
// from its shipped layout, the game loop, guests and a player that taps desks, stations and rooms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/Paths.h"
#include "ads/AdsController.h"
#include "data/AudioController.h"
#include "data/tables/BoostDataController.h"
#include "data/DataController.h"
#include "data/tables/GiftBoxData.h"
#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/PassHelperController.h"
#include "data/tables/PlayerClassifyController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/world/Selectable.h"
#include "live/EventsController.h"
#include "live/PushNotificationController.h"
#include "services/accounts/FirebaseServiceController.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/GameController.h"
#include "simulation/LevelSceneBuilder.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/stations/RestRoom.h"
#include "simulation/SceneLayout.h"
#include "simulation/stations/CleanRoom.h"
#include "simulation/stations/KebabMachine.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFrameBudgetUs = 1e6 / 60.0;  // a 60 Hz phone frame
constexpr int kHotel = 1;
// Twenty game minutes, 72000 frames, after which play() gives up on a level that does not end.
constexpr uint64_t kFrameLimit = 60ull * 60 * 20;

using game::CustomerState;
using game::RoomState;

// Plays by taps only: check-out, check-in into a free room, the item a room asks for, cleaning,
// then the queue stations; declines every continue offer.
class TapPlayer : public engine::Component {
public:
    // Declines the offer before looking at the time scale, so it is answered even while game time
    // stands still. A tap that lands starts a pause of 0.3 game seconds, about 18 frames; when
    // act() finds nothing to tap, it is tried again on the next frame.
    void update() override {
        auto* loop = game::GameController::TryInstance();
        if (loop && loop->waitForSecondChance) {
            loop->Close();
            return;
        }
        if (engine::Time::timeScale() <= 0 || engine::Time::time() < next_) return;
        auto* factory = game::CustomerFactory::TryInstance();
        auto* clerk = engine::Engine::current().findObjectOfType<game::AssistantCharacter>();
        if (factory && clerk && act(*factory, *clerk)) next_ = engine::Time::time() + 0.3;
    }

private:
    // Makes at most one tap, for the first case that applies, and returns whether it was
    // delivered. The order of the checks is therefore the player's priority.
    bool act(game::CustomerFactory& factory, game::AssistantCharacter& clerk) {
        if (factory.IsShowingRoomFocusEffect())
            if (auto* guest = factory.ActiveCustomer())
                if (auto* room = freeRoom(factory, *guest)) return tap(room->gameObject());
        // The room choice above does not depend on this; all the work below waits until the clerk
        // can take another command.
        if (!clerk.CanAddCommand()) return false;
        if (!factory.waitingOutCustomers.empty() && !factory.IsCheckoutRunning() &&
            factory.waitingOutCustomers.front()->state == CustomerState::PreCheckOut)
            return tapNamed("CheckOutDesk");
        if (!factory.waitingCustomers.empty() && !factory.IsShowingRoomFocusEffect()) {
            auto* head = factory.waitingCustomers.front();
            // Without a free room the desk is left alone, and the player goes on to rooms and
            // stations, which may free one.
            if (head->state == CustomerState::PreCheckIn && freeRoom(factory, *head)) return tapNamed("CheckInDesk");
        }
        for (auto* room : factory.restRooms) {
            if (!room || room->isDestroyed()) continue;
            // The item this room needs: its active order when occupied, its cleaning item when
            // dirty, -1 in other states. Zero differs between the two: an occupied room with 0 has
            // no order and is skipped, while a dirty room with 0 needs no item and is tapped at
            // once.
            int wanted = room->state == RoomState::Occupied ? room->currentActiveOrder
                         : room->state == RoomState::Dirt   ? room->cleanItemId
                                                            : -1;
            if (room->state == RoomState::Occupied && wanted <= 0) continue;
            if (wanted < 0) continue;
            // An item not yet held takes two turns: its source is tapped now, and the room on a
            // later call once the clerk has it. If no source can be tapped, the search moves on to
            // the next room.
            if (wanted == 0 || clerk.HaveItem(wanted)) return tap(room->gameObject());
            if (tapSourceOf(wanted)) return true;
        }
        for (auto* machine : engine::Engine::current().findObjectsOfType<game::MachineBase>())
            if (auto* queue = dynamic_cast<game::IQueueMachine*>(machine); queue && !queue->QueueCustomers().empty())
                return tap(machine->gameObject());
        return false;
    }

    // Prefers the room whose id the guest's data names, else the first idle room that accepts the
    // guest. With rooms 1, 2 and 4 free and roomId 4 it returns 4; if 4 is taken it returns 1.
    // Null when no room fits.
    static game::RestRoom* freeRoom(const game::CustomerFactory& factory, const game::CustomerController& guest) {
        game::RestRoom* any = nullptr;
        for (auto* room : factory.restRooms) {
            if (!room || room->isDestroyed() || room->state != RoomState::Idle || !room->Accepts(guest)) continue;
            if (room->id == guest.customerData.roomId) return room;
            if (!any) any = room;
        }
        return any;
    }

    // Machines expose the item they give in three unrelated ways, so each is tried by cast. The
    // first machine that matches decides the result, even when it cannot be tapped.
    bool tapSourceOf(int itemId) {
        for (auto* machine : engine::Engine::current().findObjectsOfType<game::MachineBase>()) {
            auto* source = dynamic_cast<game::ITakeAway*>(machine);
            auto* linen = dynamic_cast<game::CleanRoom*>(machine);
            auto* shelf = dynamic_cast<game::KebabMachine*>(machine);
            if ((source && source->GetItemId() == itemId) || (linen && linen->itemId == itemId) ||
                (shelf && shelf->itemId == itemId))
                return tap(machine->gameObject());
        }
        return false;
    }

    static bool tapNamed(const std::string& name) {
        auto* object = engine::Engine::current().find(name);
        return object && tap(*object);
    }

    // True means that the tap was delivered, not that the game acted on it. An object without a
    // Selectable gives false, so no pause follows.
    static bool tap(engine::GameObject& object) {
        auto* target = object.getComponent<engine::Selectable>();
        if (!target) return false;
        target->tap();
        return true;
    }

    // Game time before which no further tap is made; the pause thus scales with simulated time,
    // not with the speed of the machine.
    double next_ = 0;
};

// A booted game on manual clocks with the level's hotel scene built and the level chosen.
struct LevelWorld {
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<game::LevelData> level;

    explicit LevelWorld(int levelId) {
        dataDir = std::filesystem::temp_directory_path() / ("hotel_bench_level_sim_" + std::to_string(levelId));
        // Clears what an interrupted run may have left, so the level starts from an empty save.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::EngineConfig config;
        config.dataDir = dataDir.string();
        config.cacheDir = (dataDir / "cache").string();
        config.assetsDir = engine::Paths::sourceAssetsDir();
        config.manualClocks = true;
        engine = std::make_unique<engine::Engine>(config);
        // Must come before the Instance() calls below, since it creates the controllers they
        // return.
        boot();
        auto& levels = game::LevelDataController::Instance();
        level = levels.GetLevelData(kHotel, levelId);
        if (!level) throw std::runtime_error("no level " + std::to_string(levelId));
        levels.currentLevel = level;
        const auto* hotel = game::HotelDataController::Instance().GetHotelDataById(kHotel);
        auto layout = hotel ? game::SceneLayout::Load(hotel->sceneName) : std::nullopt;
        if (!layout) throw std::runtime_error("no layout of hotel 1");
        game::LevelSceneBuilder::Build(*engine->activeScene(), *layout);
        engine->createObject("Player").addComponent<TapPlayer>();
        // One step lets the newly built scene and the player start before the loop is reset.
        engine->step(kFrame);
        auto& loop = game::GameController::Instance();
        loop.currentLevel = level;
        loop.ResetGame();
    }

    ~LevelWorld() {
        // The engine goes first, while its data folder still exists.
        engine.reset();
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    void boot() {
        auto& services = engine->createObject("Services");
        services.addComponent<game::MessageManager>();
        services.addComponent<game::FirebaseServiceController>();
        services.addComponent<game::PlayerClassifyController>();
        services.addComponent<game::AdsController>();
        services.addComponent<game::PushNotificationController>();
        services.addComponent<game::EventsController>();
        services.addComponent<game::HotelDataController>();
        services.addComponent<game::BoostDataController>();
        services.addComponent<game::GiftBoxData>();
        services.addComponent<game::LevelDataController>();
        services.addComponent<game::PassHelperController>();
        services.addComponent<game::AudioController>();
        auto& data = services.addComponent<game::DataController>();
        // Loading advances with the frames, so the engine is stepped for up to 600 of them, ten
        // game seconds, stopping as soon as the record is in.
        for (int i = 0; i < 600 && !data.IsLoaded(); ++i) engine->step(kFrame);
        if (!data.IsLoaded()) throw std::runtime_error("the save record did not load");
    }

    // Runs the level to its end; the frames it took.
    uint64_t play() {
        auto& loop = game::GameController::Instance();
        loop.StartGameLoop();
        uint64_t frames = 0;
        // Ends when the game stops its own loop or at the frame limit; a return of kFrameLimit can
        // mean an unfinished level.
        while (loop.IsLoopRunning() && frames < kFrameLimit) {
            engine->step(kFrame);
            ++frames;
        }
        return frames;
    }
};

void wholeLevel(benchmark::State& state) {
    // Keeps lower-level log output from adding to the measured time.
    engine::Log::setLevel(engine::LogLevel::Error);
    const int levelId = static_cast<int>(state.range(0));
    double gameSeconds = 0, wallSeconds = 0;
    uint64_t frames = 0;
    int won = 0;
    for (auto _ : state) {
        // A new world for each iteration, so no progress carries over; building it lies outside
        // the wall-clock window below.
        LevelWorld world(levelId);
        double gameStart = world.engine->clocks().time;
        auto wallStart = std::chrono::steady_clock::now();
        uint64_t n = world.play();
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.SetIterationTime(wall);
        frames += n;
        wallSeconds += wall;
        gameSeconds += world.engine->clocks().time - gameStart;
        if (game::LevelDataController::Instance().latestPassLevel == world.level) ++won;
    }
    // With 0.5 s of wall time over 10000 frames this is 50 us, or 0.3 percent of the 16667 us
    // budget.
    double usPerFrame = frames ? wallSeconds * 1e6 / static_cast<double>(frames) : 0;
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["us_per_frame"] = usPerFrame;
    state.counters["frame_budget_us"] = kFrameBudgetUs;
    state.counters["budget_used_pct"] = 100 * usPerFrame / kFrameBudgetUs;
    state.counters["won_share"] = state.iterations() ? won / static_cast<double>(state.iterations()) : 0;
    state.counters["frames_per_level"] = state.iterations() ? static_cast<double>(frames) / static_cast<double>(state.iterations()) : 0;
}

}  // namespace

// Arguments are level ids. Manual time is needed because each iteration also boots and tears down
// a world, which must not count.
BENCHMARK(wholeLevel)->Arg(1)->Arg(10)->Arg(30)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
