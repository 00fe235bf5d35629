/*
 * Carries out the single steps of a character's command ring, from walking and animating to
 * queueing, station work and removal. Both walking commands start through WalkActorTo, which sets
 * the agent's destination, and then compare the actor's distance to that destination at each poll.
 * They keep a plain pointer to the actor from Execute on, so the actor has to outlive the polling.
 */
#include "simulation/clerk/Command.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/NavAgent.h"
#include "engine/world/NavMesh.h"
#include "simulation/guests/CharacterBase.h"
#include "simulation/stations/MachineBase.h"

namespace game {

namespace {
constexpr float kArrivalDistance = 0.2f;
constexpr float kSnapRadius = 4.0f;
}  // namespace

void WalkActorTo(engine::GameObject& actor, engine::Vec3& target) {
    auto* agent = actor.getComponent<engine::NavAgent>();
    if (!agent) return;
    if (auto snapped = engine::NavMesh::get().nearestWalkablePoint(target, kSnapRadius)) {
        // Written back to the caller, so the command's target names the point really walked to.
        target = *snapped;
        agent->setDestination(*snapped);
    }
    // An actor already within reach does not break into a run for a move that is about to end.
    if (DistanceToDestination(actor) > kArrivalDistance)
        if (auto* character = actor.getComponent<CharacterBase>()) character->PlayAnimation(CharacterBase::RUN, false);
}

engine::NavAgent* KeptAgent::of(const engine::GameObject& actor) {
    auto* agent = agent_.get();
    // An actor without an agent is looked up again at each call, so one added later is found.
    if (!agent || &agent->gameObject() != &actor) agent_ = agent = actor.getComponent<engine::NavAgent>();
    return agent;
}

namespace {

float distanceOf(const engine::GameObject& actor, const engine::NavAgent* agent) {
    // Infinity is above any arrival distance, so an actor without an agent does not count as
    // arrived.
    if (!agent) return std::numeric_limits<float>::infinity();
    return engine::Vec3::distance(actor.position(), agent->destination());
}

}  // namespace

float DistanceToDestination(const engine::GameObject& actor) {
    return distanceOf(actor, actor.getComponent<engine::NavAgent>());
}

float DistanceToDestination(const engine::GameObject& actor, KeptAgent& agent) { return distanceOf(actor, agent.of(actor)); }

void AddToQueueCommand::Execute(engine::GameObject& actor) {
    if (machine_) machine_->QueueCustomers().push_back(&actor);
    // Set even without a machine, so the ring can move on.
    executed_ = true;
}

AnimateCommand::AnimateCommand(std::string anim, bool flip) : animName(std::move(anim)), isFlip(flip) {
    name = "Animate";
}

void AnimateCommand::Execute(engine::GameObject& actor) {
    if (auto* character = actor.getComponent<CharacterBase>()) character->PlayAnimation(animName, isFlip);
}

ConditionMoveCommand::ConditionMoveCommand(engine::Vec3 t, PrecheckDelegate check, int p, CommandIndexTag* indexTag)
    : target(t), precheck(std::move(check)), payload(p) {
    name = "ConditionMove";
    tag = indexTag;
}

void ConditionMoveCommand::Execute(engine::GameObject& actor) {
    // Without a precheck canProcess keeps its value, false by default, and no walk starts.
    if (precheck) canProcess = precheck(payload);
    if (!canProcess) return;
    actor_ = &actor;
    WalkActorTo(actor, target);
}

bool ConditionMoveCommand::IsCompleted() {
    // A refused walk counts as done, which lets the next command run.
    if (!canProcess) return true;
    if (!actor_) return false;
    return DistanceToDestination(*actor_, agent_) < kArrivalDistance;
}

DisposeCommand::DisposeCommand() { name = "Dispose"; }

void DisposeCommand::Execute(engine::GameObject& actor) { engine::destroy(actor); }

MoveCommand::MoveCommand(engine::Vec3 t, CommandIndexTag* indexTag) : target(t) {
    name = "Move";
    tag = indexTag;
}

MoveCommand::MoveCommand(engine::Vec3 t, std::function<void(engine::GameObject&)> start)
    : target(t), onStart(std::move(start)) {
    name = "Move";
}

MoveCommand::MoveCommand(engine::Vec3 t, std::function<void()> complete) : target(t), onComplete(std::move(complete)) {
    name = "Move";
}

void MoveCommand::Execute(engine::GameObject& actor) {
    actor_ = &actor;
    // Runs before the target is snapped and the agent gets its destination; OnMoveStarted follows
    // after both.
    if (onStart) onStart(actor);
    WalkActorTo(actor, target);
    if (auto* character = actor.getComponent<CharacterBase>()) character->OnMoveStarted();
}

bool MoveCommand::IsCompleted() {
    if (!actor_ || DistanceToDestination(*actor_, agent_) >= kArrivalDistance) return false;
    if (onComplete) {
        // Moved out and cleared before the call, so a later poll cannot run it twice and the
        // function stays alive even if it destroys this command.
        auto callback = std::move(onComplete);
        onComplete = nullptr;
        callback();
    }
    return true;
}

void NullCommand::Execute(engine::GameObject&) { name = "Null"; }

WorkCommand::WorkCommand(MachineBase& m, AssistantCharacter* c) : machine(&m), character(c) { name = "Work"; }

void WorkCommand::Execute(engine::GameObject&) {
    if (machine && !machine->isDestroyed()) machine->Work();
}

// A station that is gone counts as finished, otherwise the ring would wait on it forever.
bool WorkCommand::IsCompleted() { return !machine || machine->isDestroyed() || machine->isWorkDone; }

}  // namespace game
