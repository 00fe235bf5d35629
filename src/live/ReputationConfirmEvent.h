#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

// Asks the player who gives a level up whether to break the event's streak; a hotel without a
// running event lets the player leave at once.
class ReputationConfirmEvent : public engine::Component {
public:
    static constexpr double kConfirmMs = 200, kAfterMs = 50, kCancelMs = 250;
    static constexpr float kFullBarStreak = 15;

    std::function<void()> onConfirm;
    std::vector<engine::Weak<engine::GameObject>> stars;
    std::vector<std::string> rewardSprites{"reputation_reward_0", "reputation_reward_1", "reputation_reward_2",
                                           "reputation_reward_3"};
    engine::Weak<engine::ui::Image> rewardImage, progressBar;

    // A copy of the popup leaving by `onConfirm`.
    static ReputationConfirmEvent& Open(std::function<void()> onConfirm);

    void OnClickConfirm();
    void OnClickCancel();

    void start() override;

private:
    engine::Task<void> confirm();
    engine::Task<void> cancel();
    bool answered_ = false;
    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
