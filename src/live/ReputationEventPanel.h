#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ReputationEvent;

// The reputation event's panel: the streak, the three stars and rewards, the time left, and the
// hand-out of a reward reached and not yet taken.
class ReputationEventPanel : public engine::Component {
public:
    static constexpr double kStartMs = 50, kStarMs = 350, kHighlightMs = 200, kRewardMs = 667;
    static constexpr double kPlayCloseMs = 200, kPlayPressMs = 50, kCloseMs = 250;
    static constexpr int kFullBarAbove = 14;
    static constexpr float kBarPerWin = 0.061f;
    static constexpr int kRewardLook = 2;
    static constexpr const char* kBarState = "EmptyState";

    int eventId = 0;
    engine::Weak<ReputationEvent> reputationEvent;
    engine::Weak<engine::ui::Image> progressBar;
    engine::Weak<engine::ui::Text> countDownText, streakText;
    engine::Weak<engine::GameObject> starAnimation, highlightParticle;
    std::vector<engine::Weak<engine::GameObject>> stars, rewardButtons, highlights, rewardPreviews;

    // A copy of the panel on the popup layer, filled for the event.
    static ReputationEventPanel& Open(ReputationEvent& event, int eventId);

    void InitPanel(ReputationEvent& event, int id);
    void ReceiveReward(int number);
    void OnClickPlay();
    void OnClickCloseBtn();
    void OnClickTutorial();
    void OnClickRewardBox(int index);
    bool IsClosing() const { return closing_; }
    // A reward is being handed out, or one is due and will be.
    bool WaitsForReward() const;

    void start() override;

private:
    engine::Task<void> showing();
    engine::Task<void> receive(int number);
    engine::Task<void> close(bool play);
    engine::Routine countDown();
    void redrawRewardButtons();

    bool closing_ = false;
    bool receiving_ = false;
    bool pushed_ = false;
    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
