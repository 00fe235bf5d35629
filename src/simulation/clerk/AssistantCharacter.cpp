/*
 * Drives the clerk: its command ring with numbered tags, the two hands, the bubbles, facing, speed
 * and the reactions to level messages. Handle ties these to the level: the start of a game starts
 * the player loop, the end empties the ring and stops the agent, and the home screen sends the
 * clerk back to where it was enabled. InitStat sets up ring, base speed and skin, and onEnable,
 * ResetState and ChangeSkin all go through it. UpdateSpeed then passes the computed speed to the
 * agent when play starts and when the energy buff switches.
 */
#include "simulation/clerk/AssistantCharacter.h"

#include <algorithm>

#include "data/AudioController.h"
#include "data/bus/MessageManager.h"
#include "data/PassHelperController.h"
#include "data/tables/SkinDataController.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/world/NavAgent.h"
#include "engine/anim/SkeletonAnimation.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/boosts/EnergyBuffController.h"
#include "simulation/items/Food.h"
#include "simulation/items/HotelProduct.h"
#include "simulation/LevelContext.h"
#include "simulation/LevelScore.h"
#include "simulation/items/ProductFactory.h"

namespace game {

namespace {
constexpr double kBubbleMs = 800;
constexpr float kFacingDistance = 0.2f;
// Slightly more than the 0.2 at which a move command counts as arrived, so the snap onto the
// target can happen before the command ends.
constexpr float kWarpDistance = 0.24f;
constexpr float kHomeDistance = 0.2f;
const engine::Vec3 kFront{0, 0, -0.1f};

constexpr ZubMessageType kSubscriptions[] = {
    ZubMessageType::OnGameStart, ZubMessageType::OnGamePlay,  ZubMessageType::OnGameEnd,
    ZubMessageType::OnWinGame,   ZubMessageType::OnLoseGame,  ZubMessageType::OnActivateEnergyBuff,
    ZubMessageType::OnGoToHomeScreen,
};

// Ends a bubble after its time: the copy destroyed or the picture pooled, then the anchor hidden.
engine::Task<void> EndBubble(engine::Weak<AssistantCharacter> clerk, engine::Weak<engine::GameObject> copy,
                             engine::Weak<HotelProduct> product, std::function<void(AssistantCharacter&)> done) {
    // The clerk, the copy and the product can each be gone after the wait, so they are held weakly
    // and looked up again.
    co_await engine::delay(kBubbleMs);
    if (auto* c = copy.get()) engine::destroy(*c);
    if (auto* p = product.get()) {
        // Out from under the anchor first: hiding the anchor would stop the picture's way back to its pool.
        if (auto* factory = ProductFactory::TryInstance()) p->gameObject().setParent(&factory->gameObject());
        p->DisposeFood();
    }
    if (auto* a = clerk.get()) done(*a);
}
}  // namespace

void AssistantCharacter::awake() {
    if (!navAgent) navAgent = getComponent<engine::NavAgent>();
}

void AssistantCharacter::onEnable() {
    if (auto* bus = MessageManager::TryInstance()) {
        for (auto type : kSubscriptions) messages_.Add(*bus, type, *this);
        // Records that a bus was there; onDisable does nothing without it.
        subscribed_ = true;
    }
    InitStat();
    for (auto* fx : {FxBoostSpeed, fxEnergySpeed, fxWarp})
        if (fx) fx->setActive(false);
    // Taken anew at each enable; GoToOriginPos walks back to this point.
    originPosition = gameObject().position();
}

void AssistantCharacter::onDisable() {
    if (!subscribed_) return;
    messages_.Clear();
    subscribed_ = false;
}

bool AssistantCharacter::CanAddCommand() {
    const int size = RingSize();
    // Asks for two empty slots, the one to be written and the one after it, with wrapping: in a
    // ring of 4 with lastIndex 3 it looks at slots 3 and 0. AddCommand itself needs just the
    // first. The size test comes first because the modulo would otherwise divide by zero.
    return size > 0 && SlotEmpty(lastIndex) && SlotEmpty((lastIndex + 1) % size);
}

void AssistantCharacter::AddCommand(std::unique_ptr<Command> command) {
    if (!command) return;
    if (!SlotEmpty(lastIndex)) {
        // The ring has not taken ownership at this point, so the dropped command is freed on
        // return.
        engine::logWarning("Clerk ring full: dropped command " + command->name);
        return;
    }
    StoreAtLast(std::move(command));
    RenumberTags(false);
}

bool AssistantCharacter::CanPopCommand() { return RingSize() > 0 && !SlotEmpty(firstIndex); }

std::unique_ptr<Command> AssistantCharacter::PopCommand() {
    if (!CanPopCommand()) return nullptr;
    if (activeCommand && activeCommand->tag) activeCommand->tag->HideTag();
    // Renumbered while the command to be popped is still in the ring, so it receives number 1.
    // With A active and B and C waiting, the tags read A1 B2 C3 before the pop and B1 C2 after it.
    RenumberTags(true);
    return TakeFirst();
}

void AssistantCharacter::RenumberTags(bool onPop) {
    const int size = RingSize();
    // All tags are reset before the first is shown; in a single pass, a tag shared by two commands
    // could lose its number again.
    for (auto& c : commands)
        if (c && c->tag) c->tag->ResetTag();
    int number = 0;
    if (!onPop && activeCommand && activeCommand->tag) {
        activeCommand->tag->ShowTag(1);
        number = 1;
    }
    for (int i = 0; i < size; ++i) {
        auto& c = commands[static_cast<size_t>((firstIndex + i) % size)];
        // The number advances just for commands that have a tag, so untagged ones leave no gap in
        // the count.
        if (c && c->tag) c->tag->ShowTag(++number);
    }
}

double AssistantCharacter::greetLength() const {
    if (!characterAnimator) return 0;
    const auto& states = characterAnimator->controller().states;
    auto it = states.find(greetAnimation);
    // A missing animator or state gives 0, which means no greeting lock in PlayAnimation.
    return it == states.end() ? 0 : it->second.length;
}

void AssistantCharacter::PlayAnimation(const std::string& animName, bool isFlip) {
    // The win and lose poses hold against later requests; GoToOriginPos lifts this by emptying
    // currentAnim.
    if (currentAnim == WIN || currentAnim == LOSE) return;
    if (gameObject().tag() == TAG) {
        const double now = engine::Time::time();
        // While the greeting clip lasts, anything but Run and Checkout is dropped. With a clip of
        // 1.2 s started at 10.0, Work at 10.5 is ignored and Run plays.
        if (now - greetTimeStamp < greetLength() && animName != RUN && animName != CHECKOUT) return;
        if (animName == GREET) greetTimeStamp = static_cast<float>(now);
    }
    facing = isFlip ? 180.0f : 0.0f;
    // Facing and currentAnim change even when the animator has no such state.
    currentAnim = animName;
    if (characterAnimator && characterAnimator->hasState(animName)) characterAnimator->play(animName);
}

void AssistantCharacter::update() {
    if (!navAgent || !navAgent->hasPath()) return;
    // Close to the destination the facing is left alone, so the last small movements do not turn
    // the clerk or undo what PlayAnimation set. A zero x velocity keeps it too.
    if (engine::Vec3::distance(gameObject().position(), navAgent->destination()) < kFacingDistance) return;
    const float vx = navAgent->velocity().x;
    if (vx > 0) facing = 180;
    else if (vx < 0) facing = 0;
}

void AssistantCharacter::fixedUpdate() {
    if (!navAgent || !navAgent->hasPath()) return;
    const engine::Vec3 corner = navAgent->destination();
    if (engine::Vec3::distance(gameObject().position(), corner) >= kWarpDistance) {
        // Being far from the destination arms the warp and the warp disarms it, so one approach
        // snaps once instead of at each physics step.
        shouldWarp = true;
    } else if (shouldWarp) {
        navAgent->warp(corner);
        // Set again after the warp so that the corner remains the point against which move
        // commands measure arrival.
        navAgent->setDestination(corner);
        shouldWarp = false;
    }
}

// Hands.

bool AssistantCharacter::CanHoldItem() const { return !handItems[0] || !handItems[1]; }

int AssistantCharacter::HeldCount() const {
    return static_cast<int>(std::count_if(handItems.begin(), handItems.end(), [](Food* f) { return f != nullptr; }));
}

void AssistantCharacter::TakeItem(Food& food) {
    // A hand with an anchor is judged by the anchor's children, one without by its slot. Hand 0 is
    // tried first and is also the fallback when neither is free, so there must be room before the
    // call.
    auto anchorFree = [this](size_t i) { return hands[i] ? hands[i]->childCount() == 0 : handItems[i] == nullptr; };
    const size_t index = anchorFree(0) ? 0 : (anchorFree(1) ? 1 : 0);
    if (hands[index]) food.gameObject().setParent(hands[index]);
    // Zeroed after the parenting, which makes it the position of the hand anchor.
    food.transform().localPosition = {};
    food.transform().rotation = 0;
    handItems[index] = &food;
    OnTakeFood.invoke(this, "OnTakeFood");
    ResetHandsAnimation();
}

bool AssistantCharacter::HaveItem(int foodId) const {
    return std::any_of(handItems.begin(), handItems.end(), [foodId](Food* f) { return f && f->FoodId() == foodId; });
}

void AssistantCharacter::EmptyHand(int index) {
    Food* food = handItems[static_cast<size_t>(index)];
    // The slot is emptied before the food is disposed, so code reached from DisposeFood already
    // sees a free hand. An item destroyed elsewhere needs no more than this.
    handItems[static_cast<size_t>(index)] = nullptr;
    if (food && !food->isDestroyed()) food->DisposeFood();
}

void AssistantCharacter::RemoveItem(int foodId) {
    for (int i = 0; i < 2; ++i) {
        Food* food = handItems[static_cast<size_t>(i)];
        if (!food || food->FoodId() != foodId) continue;
        EmptyHand(i);
        ResetHandsAnimation();
        OnRemoveFood.invoke(this, "OnRemoveFood");
        // Stops at the first match: with the same food in both hands, one call empties hand 0 and
        // leaves hand 1.
        return;
    }
}

void AssistantCharacter::RemoveAllItem() {
    for (int i = 0; i < 2; ++i) {
        if (!handItems[static_cast<size_t>(i)]) continue;
        EmptyHand(i);
        ResetHandsAnimation();
        OnRemoveFood.invoke(this, "OnRemoveFood");
    }
}

void AssistantCharacter::ThrowItem(int index) {
    if (index < 0 || index > 1 || !handItems[static_cast<size_t>(index)]) return;
    if (auto* score = LevelScore::TryInstance()) ++score->throwCount;
    // Raised before the hand is emptied, so listeners can still look up the thrown item by its
    // index.
    OnThrowFood.invoke(this, "OnThrowFood", index);
    EmptyHand(index);
    OnRemoveFood.invoke(this, "OnRemoveFood");
    ResetHandsAnimation();
}

void AssistantCharacter::ShowItems() {
    for (Food* f : handItems)
        if (f) f->gameObject().setActive(true);
}

void AssistantCharacter::HideItems() {
    for (Food* f : handItems)
        if (f) f->gameObject().setActive(false);
}

void AssistantCharacter::ResetHandsAnimation() {
    // The flags follow the anchors' children, not handItems, and need exactly one child. They have
    // to be refreshed after each change to the hands.
    rightHand_ = hands[1] && hands[1]->childCount() == 1;
    leftHand_ = hands[0] && hands[0]->childCount() == 1;
}

// Bubbles.

void AssistantCharacter::ThrowBubble(BubbleType type, int itemId) {
    bubbleHistory.emplace_back(type, itemId);
    if (bubble) bubble->setActive(true);
    if (auto* audio = AudioController::TryInstance()) audio->Vibrate();

    engine::GameObject* copy = nullptr;
    HotelProduct* product = nullptr;
    auto spawnTemplate = [&](size_t index) -> engine::GameObject* {
        // Without a template name or an anchor the bubble has no picture, but it is still counted
        // and timed below.
        if (index >= bubbleObject.size() || !bubble) return nullptr;
        auto& eng = engine::Engine::current();
        engine::GameObject& made = eng.hasPrefab(bubbleObject[index]) ? eng.instantiate(bubbleObject[index], bubble)
                                                                       : bubble->createChild(bubbleObject[index]);
        made.transform().localPosition = kFront;
        return &made;
    };
    switch (type) {
        case BubbleType::FULLHAND:
            copy = spawnTemplate(0);
            if (!LevelContext::LevelHasCondition(1))
                if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnFullHand));
            break;
        case BubbleType::WORKING:
            copy = spawnTemplate(1);
            break;
        case BubbleType::MISSING:
            if (itemId <= 0) {
                // Nothing to show without an item, so the anchor switched on above is hidden
                // again, unless an earlier bubble still uses it. Returning here also skips the
                // count, which no timer would lower.
                if (bubble && bubblesShown_ == 0) bubble->setActive(false);
                return;
            }
            if (auto* products = ProductFactory::TryInstance()) product = products->SpawnFoodById(itemId, bubble);
            if (product) product->transform().localPosition = kFront;
            break;
        case BubbleType::NOROOM:
            // Even ids take template 2 and odd ids template 3. The added 2 keeps negative ids in
            // range: -3 leaves remainder -1, which becomes 1 and then index 3.
            copy = spawnTemplate(static_cast<size_t>(((itemId % 2) + 2) % 2 + 2));
            break;
    }
    // Bubbles may overlap: with two shown, the first to end lowers the count to 1 and the anchor
    // stays.
    ++bubblesShown_;
    static_cast<void>(EndBubble(engine::Weak<AssistantCharacter>(this), engine::Weak<engine::GameObject>(copy),
                                engine::Weak<HotelProduct>(product), [](AssistantCharacter& clerk) {
                                    // The anchor hides when the last bubble shown ends.
                                    if (--clerk.bubblesShown_ <= 0) {
                                        clerk.bubblesShown_ = 0;
                                        if (clerk.bubble) clerk.bubble->setActive(false);
                                    }
                                }));
}


// State.

void AssistantCharacter::ResetState() {
    // The items go first, so that InitStat works out the hand flags from emptied hands.
    RemoveAllItem();
    handItems = {};
    if (navAgent) navAgent->setStopped(false);
    InitStat();
    PlayAnimation(IDLE, false);
    if (FxBoostSpeed) FxBoostSpeed->setActive(false);
    if (fxEnergySpeed) fxEnergySpeed->setActive(false);
}

void AssistantCharacter::InitStat() {
    ResetRing(commandLength * commandRatio);
    if (!navAgent) navAgent = getComponent<engine::NavAgent>();
    // Facing comes from update and PlayAnimation, so the agent must not turn the object itself.
    if (navAgent) navAgent->setUpdateRotation(false);
    spineTransform = characterAnimator ? &characterAnimator->gameObject() : nullptr;
    const auto* helper = LevelContext::CurrentHelper();
    // speedMult is a percentage: 25 turns an originNavSpeed of 4 into 5. Starting from
    // originNavSpeed keeps repeated calls from adding up.
    moveSpeedBase = originNavSpeed * (1.0f + (helper ? static_cast<float>(helper->speedMult) : 0.0f) / 100.0f);
    ResetHandsAnimation();
    int skinIndex = -1;
    if (auto* skinsTable = SkinDataController::TryInstance())
        skinIndex = isFemale ? skinsTable->SkinFemaleSelect() : skinsTable->SkinMaleSelect();
    // No table, no selection or an index beyond the list leaves the present skin on.
    if (skinIndex >= 0 && static_cast<size_t>(skinIndex) < skins.size()) {
        currentSkin = skins[static_cast<size_t>(skinIndex)];
        if (spineTransform)
            if (auto* skeleton = spineTransform->getComponent<engine::SkeletonAnimation>()) skeleton->setSkin(currentSkin);
    }
}

void AssistantCharacter::ChangeSkin() {
    // This runs the whole setup, so the ring is reset along with the skin.
    InitStat();
}

int AssistantCharacter::BoostMultiplier() { return LevelContext::HasBoost(BoostType::MoveSpeed) ? 2 : 1; }

float AssistantCharacter::ComputeSpeed() const {
    const auto* skin = LevelContext::CurrentSkin();
    const float bonus = skin ? static_cast<float>(skin->movementBonus) : 0.0f;
    // EnergyBuff is 1 normally and 0 during the buff, giving a factor of 1 or 2. Taking the larger
    // value means the buff and the speed boost do not multiply. With base 4 and a bonus of 10 the
    // speed is 4.4 normally, and 8.4 during the buff, which the clamp cuts to 8.
    const float factor = std::max(2.0f - EnergyBuffController::EnergyBuff(), static_cast<float>(BoostMultiplier()));
    return std::clamp(moveSpeedBase * (factor + bonus / 100.0f), 0.0f, 2.0f * moveSpeedBase);
}

void AssistantCharacter::UpdateSpeed() {
    if (navAgent) navAgent->setSpeed(ComputeSpeed());
}

void AssistantCharacter::ClearRingOnEnd() {
    for (auto& slot : commands) {
        // Hidden before the command is freed, since the tag is reached through the command.
        if (slot && slot->tag) slot->tag->HideTag();
        slot.reset();
    }
    firstIndex = 0;
    lastIndex = 0;
    activeCommand.reset();
    StopPlayerLoop();
    if (navAgent) {
        // Aiming at its own position leaves no distant destination behind for the stopped agent.
        navAgent->setDestination(gameObject().position());
        navAgent->resetPath();
        navAgent->setStopped(true);
        navAgent->setSpeed(moveSpeedBase);
    }
}

void AssistantCharacter::Handle(const Message& message) {
    switch (message.type) {
        case ZubMessageType::OnGameStart:
            StartPlayerLoop();
            break;
        case ZubMessageType::OnGamePlay:
            UpdateSpeed();
            if (FxBoostSpeed) FxBoostSpeed->setActive(BoostMultiplier() >= 2);
            break;
        case ZubMessageType::OnGameEnd:
            ClearRingOnEnd();
            break;
        case ZubMessageType::OnWinGame:
            PlayAnimation(WIN, false);
            break;
        case ZubMessageType::OnLoseGame:
            PlayAnimation(LOSE, false);
            break;
        case ZubMessageType::OnActivateEnergyBuff: {
            UpdateSpeed();
            const int* value = message.get<int>(0);
            // The value drives the effects alone, as the speed comes from the controller's flag. A
            // message without an int counts as off. The boost effect gives way while the energy
            // effect shows.
            const bool on = value && *value == 1;
            if (fxEnergySpeed) fxEnergySpeed->setActive(on);
            if (FxBoostSpeed) FxBoostSpeed->setActive(!on && BoostMultiplier() == 2);
            break;
        }
        case ZubMessageType::OnGoToHomeScreen:
            startRoutine(GoToOriginPos());
            break;
        default:
            break;
    }
}

engine::Routine AssistantCharacter::GoToOriginPos() {
    // Lifts the win or lose pose, without which the Run and Idle requests below would be ignored.
    currentAnim = "";
    if (navAgent) {
        navAgent->setStopped(false);  // the end of the level stopped it
        navAgent->setSpeed(kHomeSpeed);
    }
    if (engine::Vec3::distance(gameObject().position(), originPosition) > kHomeDistance) PlayAnimation(RUN, false);
    if (navAgent) navAgent->setDestination(originPosition);
    while (engine::Vec3::distance(gameObject().position(), originPosition) >= kHomeDistance) co_await engine::nextFrame();
    // Back to the plain speed; the next OnGamePlay applies helper, skin and boosts again.
    if (navAgent) navAgent->setSpeed(originNavSpeed);
    PlayAnimation(IDLE, false);
}

}  // namespace game
