#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/tables/SkinDataController.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PlayPanelState;

// The outfit widget of the play panel: browses the uniforms of the outfit table, wears the owned
// one reached, greys those not available yet, and shows each uniform's bonus lines.
class SkinController : public engine::Component {
public:
    static constexpr int kVipUniform = 2;
    static constexpr int kLoginUniform = 1;
    static constexpr size_t kStatLines = 4;

    // Builds the widget under `parent` (the play panel's state).
    static SkinController& Build(engine::GameObject& parent);
    // Whether a uniform is available with the latest level reached (chapter, id).
    static bool IsAvailable(const SkinModel& skin, int latestChapter, int latestId);
    // The bonus line of stat `i` for `value`: "<color=#42BF00>+10% </color>Move speed".
    static std::string StatText(size_t i, float value);

    engine::Weak<engine::ui::Image> imgCharacter;
    engine::Weak<engine::ui::Text> txtNameSkin, txtInfoSkin, txtStateSkin;
    engine::Weak<engine::ui::Button> btnNextSkin, btnBackSkin, btnGetIt;
    std::vector<std::string> SpritesCharacter{"uniform_0", "uniform_1", "uniform_2", "uniform_3", "uniform_4"};
    std::string MaterialDisable = "disable";
    engine::Weak<PlayPanelState> playPanelState;
    std::vector<engine::Weak<engine::ui::Text>> TextInfo;
    engine::Weak<engine::GameObject> lightSkin;
    SkinData skinData;
    int indexSkin = 0;

    void SetUp();
    void SetCurSkin(int index);
    // Where an outfit becomes available, in words.
    static std::string AvailableFromText(const SkinModel& skin);
    void btnNextSkin_Onclick();
    void btnBackSkin_Onclick();
    void btnGetItSkin_Onclick();

    void onEnable() override;

private:
    void browse(int step);
    bool owned(int index) const;
};

}  // namespace game
