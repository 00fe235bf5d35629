/*
 * Runs a character from a ring of commands: a coroutine waits frame by frame for the active
 * command to complete, then pops and executes the next one, or settles the idle look when there is
 * none. firstIndex is the reading end and lastIndex the writing end, and both wrap at the ring
 * size. Subclasses decide when a command may be added or popped and build on StoreAtLast and
 * TakeFirst, which check nothing themselves.
 */
#include "simulation/guests/CharacterBase.h"

#include <algorithm>
#include <string_view>

namespace game {

void CharacterBase::ResetCustomerMeshRenderer() {
    if (customerMeshRenderer) customerMeshRenderer->sortingOrder = 1;
}

void CharacterBase::StartPlayerLoop() {
    if (playerLoopRoutine.running()) return;
    playerLoopRoutine = startRoutine(PlayerLoop());
}

void CharacterBase::StopPlayerLoop() {
    stopRoutine(playerLoopRoutine);
    playerLoopRoutine = {};
}

bool CharacterBase::TryExecuteNextCommand() {
    if (!CanPopCommand()) return false;
    std::shared_ptr<Command> next = PopCommand();
    if (!next) return false;
    // Set before Execute, so code run by the command already finds it as the active one.
    activeCommand = next;
    next->Execute(gameObject());  // `next` keeps it alive should the ring be cleared meanwhile
    return true;
}

void CharacterBase::UpdateIdleState() {
    if (currentAnim == std::string_view(IDLE)) return;
    if (!customerController) {
        if (currentAnim != "Greet") PlayAnimation(IDLE, false);
        return;
    }
    if (customerMeshRenderer) customerMeshRenderer->sortingOrder = IsSitting() ? -1 : 1;
}

engine::Routine CharacterBase::PlayerLoop() {
    customerController = FindCustomerController();
    if (customerController) customerMeshRenderer = FindCustomerMeshRenderer();
    // Holds the active command through its IsCompleted, which may clear the ring; taken again only
    // when another command became the active one.
    std::shared_ptr<Command> current;
    for (;;) {
        if (current != activeCommand) current = activeCommand;
        if (!current || current->IsCompleted()) {
            if (!TryExecuteNextCommand()) UpdateIdleState();
        }
        co_await engine::nextFrame();
    }
}

bool CharacterBase::SlotEmpty(int index) const {
    return index >= 0 && index < RingSize() && !commands[static_cast<size_t>(index)];
}

bool CharacterBase::HasRoomFor(int count) const {
    const int size = RingSize();
    if (count > size) return false;
    // The slots wrap: with size 4, lastIndex 3 and count 2, slots 3 and 0 must be empty.
    for (int i = 0; i < count; ++i)
        if (!SlotEmpty((lastIndex + i) % size)) return false;
    return true;
}

int CharacterBase::PendingCount() const {
    return static_cast<int>(std::count_if(commands.begin(), commands.end(), [](const auto& c) { return c != nullptr; }));
}

bool CharacterBase::TryAddCommands(std::vector<std::unique_ptr<Command>> batch) {
    if (!HasRoomFor(static_cast<int>(batch.size()))) return false;
    for (auto& command : batch) AddCommand(std::move(command));
    return true;
}

void CharacterBase::EnsureRoomFor(int count) {
    if (HasRoomFor(count)) return;
    const int size = RingSize();
    std::vector<std::unique_ptr<Command>> pending;
    for (int i = 0; i < size; ++i) {
        auto& slot = commands[static_cast<size_t>((firstIndex + i) % size)];
        if (slot) pending.push_back(std::move(slot));
    }
    // With 4 slots, 3 pending commands and a count of 2, the ring grows to max(4, 3 + 2) = 5. The
    // pending commands land in slots 0 to 2 and lastIndex becomes 3.
    const int grown = std::max(size, static_cast<int>(pending.size()) + count);
    commands.clear();
    commands.resize(static_cast<size_t>(grown));
    for (size_t i = 0; i < pending.size(); ++i) commands[i] = std::move(pending[i]);
    firstIndex = 0;
    lastIndex = static_cast<int>(pending.size()) % grown;
}

void CharacterBase::ResetRing(int size) {
    commands.clear();
    commands.resize(static_cast<size_t>(std::max(size, 0)));
    firstIndex = 0;
    lastIndex = 0;
}

// Needs a ring of at least one slot, since the remainder by RingSize() is undefined for 0. A
// command still in the slot is replaced, so callers test SlotEmpty first.
void CharacterBase::StoreAtLast(std::unique_ptr<Command> command) {
    commands[static_cast<size_t>(lastIndex)] = std::move(command);
    lastIndex = (lastIndex + 1) % RingSize();
}

std::unique_ptr<Command> CharacterBase::TakeFirst() {
    auto command = std::move(commands[static_cast<size_t>(firstIndex)]);
    firstIndex = (firstIndex + 1) % RingSize();
    return command;
}

}  // namespace game
