#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Task.h"
#include "screens/ScreenState.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BoxCharactersSelect;
class LobbyState;

// The dress room ("CharacterState" of the lobby's sub machine): the looks of the male or the
// female clerk as tiles, owned ones first, bought with gems and worn by every clerk at once.
class ChangeCharactersPanel : public ScreenState {
public:
    static constexpr int kRowSize = 3;
    static constexpr double kCloseMs = 800;
    static constexpr const char* kLobbyBar = "CoinGemEnergyState";

    // Looks of each set: id, price in gems (0: owned from the start).
    struct Look {
        int id;
        int price;
    };
    static const std::vector<Look>& Looks();
    static ChangeCharactersPanel& Build(engine::GameObject& state);

    engine::Weak<engine::ui::Image> ImageGender;
    std::vector<std::string> genderSprites{"gender_female", "gender_male"};
    std::vector<std::string> skinsMales, skinsFemales;                    // by look id
    std::vector<std::string> skinsMalesSprite, skinsFemalesSprite;        // by tile position
    engine::Weak<engine::SkeletonAnimation> skeletonGraphic;
    engine::Weak<engine::ui::Text> previewName;
    engine::Weak<engine::GameObject> content, imgPrice;
    std::vector<engine::Weak<engine::GameObject>> rowChar;
    std::vector<engine::Weak<BoxCharactersSelect>> SetChar;
    engine::Weak<LobbyState> lobby;
    bool isFemale = false;

    // The worn look of the set shown, and its owned list in the save record.
    int WornLook() const;
    void SetWornLook(int id);
    std::vector<int>* OwnedLooks() const;
    // A look's name in the set shown ("Classic Suit"), from the localised "look_" + its skin name.
    std::string LookName(int idSkin) const;

    void OnClickGender();
    void TestSkin(int indexSkin, int price);
    void RefeshItem();
    void OnClickClose();

    void awake() override;

protected:
    void OnShow() override;

private:
    void fillTiles();
    void sortTiles();
    engine::Task<void> leave();
    engine::Task<void> task_;
    bool leaving_ = false;
};

}  // namespace game
