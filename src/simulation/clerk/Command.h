#pragma once
#include <functional>
#include <string>

#include "engine/util/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class NavAgent;
}

namespace game {

class CommandIndexTag;
class MachineBase;
class AssistantCharacter;
class IQueueMachine;

// An actor's NavAgent as getComponent finds it, looked up again only once the one found last is gone
// or the actor is another: components are only ever added after it, so while it lives it is the first.
class KeptAgent {
public:
    engine::NavAgent* of(const engine::GameObject& actor);

private:
    engine::Weak<engine::NavAgent> agent_;
};

// Decides, when the character reaches a conditional move, whether the walk is worth making.
using PrecheckDelegate = std::function<bool(int)>;

// One step of a character's command ring: started once, then asked each frame whether it is done.
class Command {
public:
    virtual ~Command() = default;

    std::string name;
    CommandIndexTag* tag = nullptr;  // number tag of the target; only the clerk's ring uses it

    virtual void Execute(engine::GameObject& actor) = 0;
    virtual bool IsCompleted() = 0;
};

// Appends the actor to a queue station's waiting list.
class AddToQueueCommand : public Command {
public:
    explicit AddToQueueCommand(IQueueMachine& machine) : machine_(&machine) {}
    void Execute(engine::GameObject& actor) override;
    bool IsCompleted() override { return executed_; }

private:
    IQueueMachine* machine_;
    bool executed_ = false;
};

// Plays one animation of the actor's character.
class AnimateCommand : public Command {
public:
    AnimateCommand(std::string animName, bool isFlip);
    void Execute(engine::GameObject& actor) override;
    bool IsCompleted() override { return true; }

    std::string animName;
    bool isFlip = false;
};

// Walks to the target only when the precheck passes at the moment the command starts.
class ConditionMoveCommand : public Command {
public:
    ConditionMoveCommand(engine::Vec3 target, PrecheckDelegate precheck, int payload, CommandIndexTag* tag);
    void Execute(engine::GameObject& actor) override;
    bool IsCompleted() override;

    engine::Vec3 target;
    PrecheckDelegate precheck;
    int payload = 0;
    bool canProcess = false;

private:
    engine::GameObject* actor_ = nullptr;
    KeptAgent agent_;
};

// Destroys the actor's scene object.
class DisposeCommand : public Command {
public:
    DisposeCommand();
    void Execute(engine::GameObject& actor) override;
    bool IsCompleted() override { return true; }
};

// Walks to the target; the completion callback runs once, on arrival.
class MoveCommand : public Command {
public:
    MoveCommand(engine::Vec3 target, CommandIndexTag* tag);
    MoveCommand(engine::Vec3 target, std::function<void(engine::GameObject&)> onStart);
    MoveCommand(engine::Vec3 target, std::function<void()> onComplete);
    void Execute(engine::GameObject& actor) override;
    bool IsCompleted() override;

    engine::Vec3 target;
    std::function<void(engine::GameObject&)> onStart;
    std::function<void()> onComplete;

private:
    engine::GameObject* actor_ = nullptr;
    KeptAgent agent_;
};

// Does nothing.
class NullCommand : public Command {
public:
    void Execute(engine::GameObject& actor) override;
    bool IsCompleted() override { return true; }
};

// Runs a station's work; done when the station reports its work done.
class WorkCommand : public Command {
public:
    explicit WorkCommand(MachineBase& machine, AssistantCharacter* character = nullptr);
    void Execute(engine::GameObject& actor) override;
    bool IsCompleted() override;

    MachineBase* machine;
    AssistantCharacter* character;
};

// Walks the actor towards the target: snapped onto the walkable area within 4 units, or the agent's
// previous destination kept when nothing is that close; plays "Run" when farther than 0.2 from it.
void WalkActorTo(engine::GameObject& actor, engine::Vec3& target);
// Distance from the actor to its agent's destination (infinite without an agent).
float DistanceToDestination(const engine::GameObject& actor);
// The same with the agent kept between calls.
float DistanceToDestination(const engine::GameObject& actor, KeptAgent& agent);

}  // namespace game
