#pragma once
#include <functional>

#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace app {

// What the bot answers to a real-money offer (pack offers, the VIP membership).
enum class PackPolicy {
    Decline,  // closes every offer
    Buy,      // buys each offer once, then closes it
};

// The bot's answers to the live features' panels: the pack offers and the VIP panel by the policy,
// the reputation event's panels as a player goes through them.
class PackOfferPolicy {
public:
    using Click = std::function<bool(engine::GameObject& screen, const char* button)>;

    PackPolicy policy = PackPolicy::Decline;

    // Answers the panel on top when it is one of these; false when it is not.
    bool Answer(engine::GameObject& top, const Click& click);
    int bought() const { return bought_; }

private:
    bool buyOnce(engine::GameObject& top, const char* button, const Click& click);
    engine::Weak<engine::GameObject> lastBought_;
    int bought_ = 0;
};

}  // namespace app
