#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "simulation/clerk/Command.h"

namespace game {

class CustomerController;

// The body renderer of a guest; only its sorting order matters here.
struct MeshRendererState {
    int sortingOrder = 0;
};

// A character driven by a ring of commands: its loop starts at most one command per frame.
class CharacterBase : public engine::Component {
public:
    static constexpr const char* IDLE = "Idle";
    static constexpr const char* RUN = "Run";
    static constexpr const char* SIT_LOOP = "SitLoop";

    int id = 0;
    int commandLength = 4;
    int commandRatio = 1;
    std::vector<std::unique_ptr<Command>> commands;  // the ring; an empty slot holds nothing
    int firstIndex = 0;
    int lastIndex = 0;
    std::shared_ptr<Command> activeCommand;  // kept after it completes until the next one is taken
    std::string currentAnim;
    engine::RoutineHandle playerLoopRoutine;
    CustomerController* customerController = nullptr;
    MeshRendererState* customerMeshRenderer = nullptr;

    virtual bool CanAddCommand() = 0;
    // Stores the command in the slot at lastIndex; a command that finds that slot taken is dropped.
    virtual void AddCommand(std::unique_ptr<Command> command) = 0;
    virtual bool CanPopCommand() = 0;
    virtual std::unique_ptr<Command> PopCommand() = 0;
    virtual void PlayAnimation(const std::string& animName, bool isFlip) = 0;
    virtual void ResetCustomerMeshRenderer();
    // Called by a MoveCommand when it starts walking this character (a guest's follower follows).
    virtual void OnMoveStarted() {}
    // How the loop finds the guest component on its own object (none for the clerk).
    virtual CustomerController* FindCustomerController() { return nullptr; }
    virtual MeshRendererState* FindCustomerMeshRenderer() { return nullptr; }
    // Whether the guest sits (sorting order -1 while idle).
    virtual bool IsSitting() const { return false; }

    void StartPlayerLoop();
    void StopPlayerLoop();
    bool TryExecuteNextCommand();
    void UpdateIdleState();

    // Ring capacity. Callers that queue several commands a later step depends on test for room
    // for all of them first, so none is dropped half-way.
    int RingSize() const { return static_cast<int>(commands.size()); }
    // Whether `count` consecutive slots from lastIndex are empty.
    bool HasRoomFor(int count) const;
    int PendingCount() const;
    // Adds all the commands, or none when the ring has no room for all of them.
    bool TryAddCommands(std::vector<std::unique_ptr<Command>> batch);
    // Grows the ring (pending commands kept, in order) so that `count` more commands fit.
    void EnsureRoomFor(int count);
    // An empty ring of `size` slots; indices to 0.
    void ResetRing(int size);

protected:
    // Plain ring operations the subclasses build on.
    bool SlotEmpty(int index) const;
    void StoreAtLast(std::unique_ptr<Command> command);
    std::unique_ptr<Command> TakeFirst();

private:
    engine::Routine PlayerLoop();
};

}  // namespace game
