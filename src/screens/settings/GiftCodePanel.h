#pragma once
#include <string>

#include "data/tables/Pack.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
namespace ui {
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The gift-code panel of the settings. Redeeming covers the panel for 15 s; no service checks
// codes, so only the two result handlers, which nothing calls yet, show a failure or a reward.
class GiftCodePanel : public engine::Component {
public:
    static constexpr const char* kName = "GiftCodePanel";
    static constexpr double kBlockMs = 15000;
    static constexpr double kDestroyDelay = 0.25;
    static constexpr int kOutfitLook = 2;

    static GiftCodePanel& Open(engine::GameObject& parent);

    engine::Weak<engine::GameObject> failPanel, retryBtn, redeemBtn, blockPanel;
    engine::Weak<engine::ui::Text> failMessage;
    engine::Weak<engine::ui::InputField> inputField;

    void OnClickRedeem();
    void OnClickRetry();
    void OnClickClose();
    void OnRedeemFailed(const std::string& message);
    void OnRedeemSuccess(const Pack& pack);

    void start() override;

private:
    engine::Task<void> unblockLater();
    void setActive(const engine::Weak<engine::GameObject>& o, bool active);

    bool closing_ = false;
    int block_ = 0;  // the cover shown last; an older wait leaves a newer cover alone
    engine::Task<void> task_;
};

}  // namespace game
