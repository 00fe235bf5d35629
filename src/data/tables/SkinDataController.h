#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Singleton.h"

namespace game {

// One outfit.
struct SkinModel {
    int idSkin = 0;
    int mapUplock = 0;
    int stageUnlock = 0;
    std::vector<float> arrStat;
    int movementBonus = 0;
    int coinBonus = 0;
    int workTimeBonus = 0;
    int greenTimeBonus = 0;
};

// The outfit table.
struct SkinData {
    std::vector<SkinModel> arrSkin;
    // Throws std::runtime_error when the text is not an outfit table.
    static SkinData Parse(const std::string& text);
};

// The outfit table and the player's outfit choice.
class SkinDataController : public engine::Singleton<SkinDataController> {
public:
    static constexpr const char* kKey = "skin_data";
    static constexpr const char* kSelectKey = "SkinSelect";
    static constexpr const char* kMaleKey = "SkinMaleSelect";
    static constexpr const char* kFemaleKey = "SkinFemaleSelect";
    static constexpr const char* kLegacyKeyPrefix = "UnlockUseSkin_";
    static constexpr int kDefaultSkin = 2;
    static constexpr int kStarterSkin = 0;  // every player owns it

    std::optional<SkinData> skinData;  // nullopt when no table could be read

    void Load();
    int SkinSelect() const;
    // The uniform worn: the chosen one when it is owned, else the starter uniform.
    int WornSkin() const;
    void SetSkinSelect(int id);
    int SkinMaleSelect() const;
    void SetSkinMaleSelect(int id);
    int SkinFemaleSelect() const;
    void SetSkinFemaleSelect(int id);

    bool CheckUnlockUseSkin(int indexSkin) const;
    // Appends the outfit to the saved list (also when already owned) and saves.
    void UnlockUseSkin(int indexSkin);
    // The worn uniform's outfit record, or null.
    const SkinModel* GetCurrentSkinData() const;
    // Owns outfits 1 and 2 when the stores of older versions marked them; needs the loaded save.
    void ApplyLegacyUnlocks();

protected:
    void onRegistered() override;

private:
    engine::Routine legacyUnlocksAfterLoad();
};

}  // namespace game
