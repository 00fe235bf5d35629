/*
 * Tests the clerk's command queue, a fixed ring of slots, and the commands that go through it.
 * Commands enter by AddCommand or TryAddCommands; the player loop takes one, executes it, and asks
 * it from the next frame on whether it is completed before taking another. ProbeCommand writes its
 * start frame into a vector shared with the fixture, which is how order and timing are observed.
 * Some tests call Execute directly to check a single command without the loop. The last tests
 * cover the number tags that show a station's place in the queue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/NavAgent.h"
#include "engine/world/NavMesh.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/Command.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/SimulationFixture.h"

namespace {

using game::Command;

// A command that records its start frame and completes when told.
class ProbeCommand : public Command {
public:
    // Without a flag the command is complete as soon as it is asked. With one, the pointer is read
    // again at each check, so the flag must outlive the command.
    ProbeCommand(std::vector<uint64_t>& starts, bool* done = nullptr) : starts_(starts), done_(done) { name = "Probe"; }
    void Execute(engine::GameObject&) override { starts_.push_back(engine::Time::frameCount()); }
    bool IsCompleted() override { return !done_ || *done_; }

private:
    std::vector<uint64_t>& starts_;
    bool* done_;
};

// A station whose work only counts its calls.
class CountingMachine : public game::MachineBase {
public:
    // Keeps the frame of the latest call, so a test can compare it with the frame in which the
    // walk was started.
    void Work() override { ++works; workFrame = engine::Time::frameCount(); }
    void CompleteWork() override {}
    void InitMachine() override {}
    int works = 0;
    uint64_t workFrame = 0;
};

class CommandRingTest : public simtest::SimulationTest {
protected:
    std::unique_ptr<Command> Probe() { return std::make_unique<ProbeCommand>(starts); }
    std::vector<uint64_t> starts;
};

TEST_F(CommandRingTest, TwoFreeSlotsNeededAndAFullSlotDropsTheCommand) {
    // Ring of 4: true before adds 1 to 3, false after the third.
    std::vector<bool> canAdd;
    for (int i = 0; i < 3; ++i) {
        // Asked before each add. CanAddCommand wants two free slots, while AddCommand needs just
        // the one it writes to; with three of four taken the first says no, yet the add that
        // follows still succeeds.
        canAdd.push_back(clerk->CanAddCommand());
        clerk->AddCommand(Probe());
    }
    canAdd.push_back(clerk->CanAddCommand());
    EXPECT_EQ(canAdd, (std::vector<bool>{true, true, true, false}));
    clerk->AddCommand(Probe());  // slot 3 free: stored
    EXPECT_EQ(clerk->PendingCount(), 4);
    clerk->AddCommand(Probe());  // slot 0 taken: dropped
    EXPECT_EQ(clerk->PendingCount(), 4);
    EXPECT_TRUE(h.log().contains("Clerk ring full"));
}

TEST_F(CommandRingTest, RingWrapsAroundInOrder) {
    for (int round = 0; round < 3; ++round) {
        clerk->AddCommand(Probe());
        clerk->AddCommand(Probe());
        clerk->AddCommand(Probe());
        for (int i = 0; i < 3; ++i) ASSERT_NE(clerk->PopCommand(), nullptr);
        EXPECT_FALSE(clerk->CanPopCommand());
        EXPECT_EQ(clerk->PopCommand(), nullptr);
    }
    // Nine adds and nine pops bring both indexes to 9 % 4 = 1. Equal indexes alone do not mean
    // empty: four adds without a pop bring the last index back to the first as well.
    EXPECT_EQ(clerk->firstIndex, 9 % 4);
    EXPECT_EQ(clerk->lastIndex, 9 % 4);
}

TEST_F(CommandRingTest, TryAddCommandsAddsAllOrNothing) {
    clerk->AddCommand(Probe());
    clerk->AddCommand(Probe());
    clerk->AddCommand(Probe());
    std::vector<std::unique_ptr<Command>> pair;
    pair.push_back(Probe());
    pair.push_back(Probe());
    // Three of four slots are taken, so one command of the pair would fit. The count must stay at
    // 3, since half a pair, such as a walk without its work, must not be queued.
    EXPECT_FALSE(clerk->HasRoomFor(2));
    EXPECT_FALSE(clerk->TryAddCommands(std::move(pair)));
    EXPECT_EQ(clerk->PendingCount(), 3);
}

TEST_F(CommandRingTest, EnsureRoomForGrowsTheRingKeepingOrder) {
    bool never = false;
    clerk->AddCommand(std::make_unique<ProbeCommand>(starts, &never));
    // Popping once moves the first index to 1, so the next three adds wrap and the ring has to be
    // unrolled when it grows.
    clerk->PopCommand();
    clerk->AddCommand(Probe());
    clerk->AddCommand(Probe());
    clerk->AddCommand(Probe());  // slots 1..3; first 1, last 0
    clerk->EnsureRoomFor(3);
    EXPECT_TRUE(clerk->HasRoomFor(3));
    // Grown to exactly what is needed: 3 pending plus 3 asked for. HasRoomFor counts plain free
    // slots, without the spare one that CanAddCommand insists on.
    EXPECT_EQ(clerk->RingSize(), 6);
    EXPECT_EQ(clerk->PendingCount(), 3);
    std::vector<std::unique_ptr<Command>> batch;
    for (int i = 0; i < 3; ++i) batch.push_back(Probe());
    EXPECT_TRUE(clerk->TryAddCommands(std::move(batch)));
    EXPECT_EQ(clerk->PendingCount(), 6);
}

TEST_F(CommandRingTest, InstantCommandsStartOnePerFrame) {
    // The loop is already running on an empty ring when the commands arrive. They complete at
    // once, yet each still takes a frame of its own.
    clerk->StartPlayerLoop();
    h.step();
    for (int i = 0; i < 3; ++i) clerk->AddCommand(Probe());
    h.step();
    h.step();
    h.step();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1], starts[0] + 1);
    EXPECT_EQ(starts[2], starts[1] + 1);
}

// A command whose completion check drops it from its character, noting whether it was freed meanwhile.
class SelfClearingCommand : public Command {
public:
    // The flags are references because the destructor writes one of them; they must outlive the
    // command.
    SelfClearingCommand(game::CharacterBase& owner, bool& destroyed, bool& freedInCheck)
        : owner_(owner), destroyed_(destroyed), freedInCheck_(freedInCheck) {}
    ~SelfClearingCommand() override { destroyed_ = true; }
    void Execute(engine::GameObject&) override {}
    bool IsCompleted() override {
        // Drops the character's own reference while this method is still running. If it were the
        // last one, the next line would read members of a destroyed object, so the loop has to
        // hold a reference of its own during the check.
        owner_.activeCommand.reset();
        freedInCheck_ = destroyed_;
        return true;
    }

private:
    game::CharacterBase& owner_;
    bool& destroyed_;
    bool& freedInCheck_;
};

TEST_F(CommandRingTest, ACommandDroppedByItsOwnCompletionCheckLivesUntilTheCheckEnds) {
    bool destroyed = false, freedInCheck = false;
    clerk->AddCommand(std::make_unique<SelfClearingCommand>(*clerk, destroyed, freedInCheck));
    clerk->StartPlayerLoop();  // started; asked from the next frame on
    EXPECT_FALSE(destroyed);
    h.step();
    EXPECT_FALSE(freedInCheck);
    // By the end of this frame the loop must have let go of its reference too.
    h.step();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(clerk->activeCommand, nullptr);
}

TEST_F(CommandRingTest, TheLoopAsksTheCommandThatIsActiveNowNotTheOneItAskedBefore) {
    bool never = false;
    clerk->AddCommand(std::make_unique<ProbeCommand>(starts, &never));
    clerk->StartPlayerLoop();
    clerk->AddCommand(Probe());
    h.step();
    h.step();
    ASSERT_EQ(starts.size(), 1u);  // the first never completes: the second waits
    // The replacement is put in place directly and never executed, so it adds no start. The second
    // entry in starts therefore belongs to the waiting command, which can run only if the loop
    // asks the new active command and not a remembered one.
    clerk->activeCommand = std::make_shared<ProbeCommand>(starts);  // one that is done
    h.step();
    EXPECT_EQ(starts.size(), 2u);
}

TEST_F(CommandRingTest, AnimateNullDisposeRunOnePerFrameAndDisposeDestroys) {
    auto& guest = h.engine().createObject("Walker");
    guest.addComponent<engine::NavAgent>();
    auto& walker = guest.addComponent<game::AssistantCharacter>();
    h.step();
    // A weak handle, because the guest and walker references dangle once the dispose command has
    // run.
    engine::Weak<engine::GameObject> alive(&guest);
    walker.AddCommand(std::make_unique<game::AnimateCommand>("Wave", true));
    walker.AddCommand(std::make_unique<game::NullCommand>());
    walker.StartPlayerLoop();  // frame f: Animate
    EXPECT_EQ(walker.currentAnim, "Wave");
    EXPECT_EQ(walker.facing, 180);
    walker.AddCommand(std::make_unique<game::DisposeCommand>());
    h.step();  // f+1: Null
    EXPECT_EQ(walker.activeCommand->name, "Null");
    EXPECT_TRUE(alive.get());
    h.step();  // f+2: Dispose, destroyed at the frame's end
    EXPECT_FALSE(alive.exists());
}

TEST_F(CommandRingTest, MoveCompletionCallbackRunsOnceOnArrival) {
    int calls = 0;
    clerk->AddCommand(std::make_unique<game::MoveCommand>(engine::Vec3{3, 0, 0}, std::function<void()>([&] { ++calls; })));
    clerk->StartPlayerLoop();
    EXPECT_EQ(clerk->currentAnim, "Run");
    h.runFor(0.5);
    // Half a second is too short to cover the distance, so a callback fired on departure would be
    // caught here.
    EXPECT_EQ(calls, 0);
    h.runFor(2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(clerk->gameObject().position().x, 3, 1e-4);
    h.runFor(0.5);  // asked again every frame, still once
    EXPECT_EQ(calls, 1);
}

TEST_F(CommandRingTest, TargetOffTheWalkableAreaKeepsThePreviousDestination) {
    // The area ends at x = 5. A target is moved to the nearest walkable point if that lies within
    // 4 units: x = 8 is 3 beyond and becomes 5, x = 17 is 12 beyond and is refused.
    engine::NavMesh::get().setAreas({engine::NavRect::fromCorners(-5, -5, 5, 5)});
    clerk->AddCommand(std::make_unique<game::MoveCommand>(engine::Vec3{2, 0, 0}, nullptr));
    clerk->StartPlayerLoop();
    h.runFor(1.5);
    ASSERT_NEAR(clerk->gameObject().position().x, 2, 1e-4);
    // 12 units beyond the edge (more than 4): no walkable point that close.
    game::MoveCommand far({17, 0, 0}, static_cast<game::CommandIndexTag*>(nullptr));
    far.Execute(clerk->gameObject());
    EXPECT_EQ(clerk->NavAgent()->destination(), (engine::Vec3{2, 0, 0}));
    // A refused target leaves no new path to walk, so the command counts as completed and does not
    // block the ring.
    EXPECT_TRUE(far.IsCompleted());
    // 3 beyond the edge: snapped onto it.
    game::MoveCommand near({8, 0, 0}, static_cast<game::CommandIndexTag*>(nullptr));
    near.Execute(clerk->gameObject());
    EXPECT_EQ(clerk->NavAgent()->destination(), (engine::Vec3{5, 0, 0}));
    // The command's own target is rewritten along with the agent's destination, so both name the
    // point the clerk can reach.
    EXPECT_EQ(near.target, (engine::Vec3{5, 0, 0}));
}

TEST_F(CommandRingTest, FailedPrecheckSkipsTheWalkAndTheWorkRunsNextFrame) {
    auto& stationObject = h.engine().createObject("Station");
    auto& station = stationObject.addComponent<CountingMachine>();
    const engine::Vec3 start = clerk->gameObject().position();
    // A precheck that fails cancels the walk and nothing more: the work command queued behind it
    // still runs, one frame later and from where the clerk stands.
    clerk->AddCommand(std::make_unique<game::ConditionMoveCommand>(engine::Vec3{6, 0, 0}, [](int) { return false; }, 0, nullptr));
    clerk->AddCommand(std::make_unique<game::WorkCommand>(station, clerk));
    clerk->StartPlayerLoop();
    // StartPlayerLoop executes the first command at once, so this is the frame of the move.
    const uint64_t moveFrame = engine::Time::frameCount();
    h.step();
    EXPECT_EQ(station.works, 1);
    EXPECT_EQ(station.workFrame, moveFrame + 1);
    h.runFor(0.5);
    EXPECT_EQ(clerk->gameObject().position(), start);
}

TEST_F(CommandRingTest, ConditionMoveWithoutPrecheckNeverMoves) {
    // A missing precheck is treated as a refusal, not as permission to walk.
    game::ConditionMoveCommand move({4, 0, 0}, nullptr, 0, nullptr);
    move.Execute(clerk->gameObject());
    EXPECT_FALSE(move.canProcess);
    EXPECT_TRUE(move.IsCompleted());
    EXPECT_FALSE(clerk->NavAgent()->hasPath());
}

TEST_F(CommandRingTest, PassedPrecheckWalksAndCompletesWithinReach) {
    int asked = -1;
    // The number after the precheck is handed to it as its argument; asked starts at -1 to show
    // that the call was made.
    game::ConditionMoveCommand move({2, 0, 0}, [&](int payload) { asked = payload; return true; }, 7, nullptr);
    move.Execute(clerk->gameObject());
    EXPECT_EQ(asked, 7);
    EXPECT_FALSE(move.IsCompleted());
    h.runFor(1.0);
    EXPECT_TRUE(move.IsCompleted());
}

TEST_F(CommandRingTest, EmptyRingSettlesTheClerkIntoIdleUnlessGreeting) {
    clerk->currentAnim = "Work";
    clerk->StartPlayerLoop();
    EXPECT_EQ(clerk->currentAnim, "Idle");
    // An empty ring would reset other animations to "Idle", as it did with "Work" above, but a
    // greeting is left alone.
    clerk->currentAnim = "Greet";
    h.step();
    EXPECT_EQ(clerk->currentAnim, "Greet");
}

TEST(CommandIndexTagTest, ShowsNumbersOnceJoinedByPlus) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Tag");
    auto& tag = o.addComponent<game::CommandIndexTag>();
    tag.ShowTag(2);
    tag.ShowTag(4);
    tag.ShowTag(2);
    EXPECT_EQ(tag.Text(), "2+4");
    EXPECT_TRUE(tag.IsShown());
    // ResetTag empties the list of numbers and leaves the text on display; HideTag is what clears
    // the text.
    tag.ResetTag();
    EXPECT_TRUE(tag.tagContents.empty());
    EXPECT_EQ(tag.Text(), "2+4");
    tag.HideTag();
    EXPECT_EQ(tag.Text(), "");
    EXPECT_FALSE(tag.IsShown());
}

class ClerkTagTest : public simtest::SimulationTest {};

TEST_F(ClerkTagTest, SameStationTappedTwiceShowsBothPositions) {
    clerk->commandRatio = 2;  // ring of 8
    // Called after the ratio is set so that the ring is sized by it. Three taps queue six
    // commands, more than the default four slots hold.
    clerk->InitStat();
    auto& a = h.engine().createObject("TagA").addComponent<game::CommandIndexTag>();
    auto& b = h.engine().createObject("TagB").addComponent<game::CommandIndexTag>();
    auto& stationObject = h.engine().createObject("Station");
    auto& station = stationObject.addComponent<CountingMachine>();
    // Queues the pair a station tap stands for. Only the move carries the tag, so the numbers
    // count moves: taps on a, b, a give 1, 2, 3 although six commands are waiting.
    auto tap = [&](game::CommandIndexTag& tag) {
        clerk->AddCommand(std::make_unique<game::ConditionMoveCommand>(engine::Vec3{}, [](int) { return true; }, 0, &tag));
        clerk->AddCommand(std::make_unique<game::WorkCommand>(station, clerk));
    };
    tap(a);
    tap(b);
    tap(a);
    EXPECT_EQ(a.Text(), "1+3");
    EXPECT_EQ(b.Text(), "2");
    // Taking the first move counts it as the first.
    clerk->TryExecuteNextCommand();
    EXPECT_EQ(a.Text(), "1+3");
    // With the first move finished, its number disappears and the rest shift down: b goes from 2
    // to 1, and a from "1+3" to "2".
    clerk->TryExecuteNextCommand();  // the work: the move's tag is hidden, the rest renumbered
    EXPECT_EQ(b.Text(), "1");
    EXPECT_EQ(a.Text(), "2");
}

}  // namespace
