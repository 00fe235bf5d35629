#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The result screen of a reputation event: the stars earned and a share of the result.
class ReputationEndEvent : public engine::Component {
public:
    static constexpr double kFirstStarSeconds = 0.35, kStarSeconds = 0.2, kHighlightSeconds = 0.1;
    static constexpr double kCloseMs = 150;
    static constexpr int kAllStars = 3;

    int milestone = 0;
    engine::Weak<engine::GameObject> shareButton;
    engine::Weak<engine::ui::Text> descriptionText;
    std::vector<engine::Weak<engine::GameObject>> stars, highlights;

    static ReputationEndEvent& Open();
    static constexpr const char* kStorePage = "https://store.invalid/app/";
    // The game's store page.
    static std::string StoreLink();

    void InitPanel(int stars);
    void OnClickShare();
    void OnClickClose();

    void start() override;

private:
    engine::Routine showStars();
    engine::Task<void> close();
    void log(const char* event) const;

    bool closing_ = false;
    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
