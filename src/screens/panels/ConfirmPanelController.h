#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"

namespace game {

// The yes/no dialog: creators add their actions; either answer runs its actions once and the
// dialog goes 0.25 s later.
class ConfirmPanelController : public engine::Component {
public:
    static constexpr double kWaitMs = 250;

    std::vector<std::function<void()>> onConfirm;
    std::vector<std::function<void()>> onCancel;

    void OnClickConfirm() { answer(onConfirm); }
    void OnClickCancel() { answer(onCancel); }
    bool IsAnswered() const { return answered_; }

    void onEnable() override;

private:
    void answer(const std::vector<std::function<void()>>& actions);
    engine::Task<void> closeLater();

    bool answered_ = false;
    engine::Task<void> task_;
};

}  // namespace game
