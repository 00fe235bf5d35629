/*
 * Holds the outfit table, the player's choices and the test for owned outfits. Choices are numbers
 * in Prefs, ownership is the skins list in DataController's save, and the table comes through
 * TableSource, so the three can disagree. WornSkin settles choice against ownership, and
 * GetCurrentSkinData looks the result up in the table. Unlock marks kept in Prefs are carried into
 * the save once it has loaded.
 */
#include "data/tables/SkinDataController.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/tables/TableJson.h"
#include "data/tables/TableSource.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {
namespace {

// Outfit 1 is looked up as "UnlockUseSkin_1", and only a stored 1 counts as marked.
bool legacyMarked(int id) { return engine::Prefs::get().getInt(SkinDataController::kLegacyKeyPrefix + std::to_string(id), 0) == 1; }

}  // namespace

SkinData SkinData::Parse(const std::string& text) {
    auto j = tablejson::ParseObject(text, "outfit table");
    SkinData data;
    for (const auto& element : tablejson::Array(j, "arrSkin")) {
        const auto& e = tablejson::Object(element, "arrSkin");
        SkinModel m;
        tablejson::Read(e, "idSkin", m.idSkin);
        // The key must match the table's spelling; under another name the field would stay 0.
        tablejson::Read(e, "mapUplock", m.mapUplock);
        tablejson::Read(e, "stageUnlock", m.stageUnlock);
        tablejson::Read(e, "arrStat", m.arrStat);
        tablejson::Read(e, "movementBonus", m.movementBonus);
        tablejson::Read(e, "coinBonus", m.coinBonus);
        tablejson::Read(e, "workTimeBonus", m.workTimeBonus);
        tablejson::Read(e, "greenTimeBonus", m.greenTimeBonus);
        data.arrSkin.push_back(std::move(m));
    }
    return data;
}

void SkinDataController::onRegistered() {
    Load();
    if (legacyMarked(1) || legacyMarked(2)) startRoutine(legacyUnlocksAfterLoad());
}

void SkinDataController::Load() {
    skinData.reset();
    auto text = TableSource::Fetch([] { return FirebaseServiceController::Instance().GetSkinData(); }, kKey);
    TableSource::ParseWithFallback("SkinDataController", text, kKey, [this](const std::string& t) { skinData = SkinData::Parse(t); });
}

engine::Routine SkinDataController::legacyUnlocksAfterLoad() {
    // UnlockUseSkin needs the loaded save: without it the call only logs an error and the outfit
    // is not added.
    co_await engine::waitUntil([] {
        auto* data = DataController::Required("SkinDataController");
        return data && data->IsLoaded();
    });
    ApplyLegacyUnlocks();
}

void SkinDataController::ApplyLegacyUnlocks() {
    // The marks stay in Prefs, so this runs again in later sessions. The ownership check keeps
    // UnlockUseSkin from appending a duplicate each time.
    for (int id : {1, 2})
        if (legacyMarked(id) && !CheckUnlockUseSkin(id)) UnlockUseSkin(id);
}

int SkinDataController::SkinSelect() const { return engine::Prefs::get().getInt(kSelectKey, kDefaultSkin); }
// The stored choice is left alone, so an outfit chosen before it is owned is worn once unlocked.
// With nothing stored the choice is 2, and a player who does not own 2 wears 0. The same happens
// while the save is not loaded, since nothing counts as owned then.
int SkinDataController::WornSkin() const {
    const int chosen = SkinSelect();
    return CheckUnlockUseSkin(chosen) ? chosen : kStarterSkin;
}
void SkinDataController::SetSkinSelect(int id) { engine::Prefs::get().setInt(kSelectKey, id); }
int SkinDataController::SkinMaleSelect() const { return engine::Prefs::get().getInt(kMaleKey, kDefaultSkin); }
void SkinDataController::SetSkinMaleSelect(int id) { engine::Prefs::get().setInt(kMaleKey, id); }
int SkinDataController::SkinFemaleSelect() const { return engine::Prefs::get().getInt(kFemaleKey, kDefaultSkin); }
void SkinDataController::SetSkinFemaleSelect(int id) { engine::Prefs::get().setInt(kFemaleKey, id); }

// False can also mean that the save is not loaded. Outfit 0 gets no special treatment and counts
// as owned only when listed.
bool SkinDataController::CheckUnlockUseSkin(int indexSkin) const {
    auto* data = DataController::Loaded();
    if (!data) return false;
    const auto& skins = data->gameData().skins;
    return std::find(skins.begin(), skins.end(), indexSkin) != skins.end();
}

void SkinDataController::UnlockUseSkin(int indexSkin) {
    auto* data = DataController::Loaded();
    if (!data) {
        engine::logError("SkinDataController: outfit " + std::to_string(indexSkin) + " not unlocked, the save is not loaded");
        return;
    }
    data->gameData().skins.push_back(indexSkin);
    data->SaveData();
}

// The pointer goes into skinData and does not survive the next Load. A worn outfit absent from the
// table also gives null.
const SkinModel* SkinDataController::GetCurrentSkinData() const {
    if (!skinData) return nullptr;
    const int worn = WornSkin();
    for (const auto& skin : skinData->arrSkin)
        if (skin.idSkin == worn) return &skin;
    return nullptr;
}

}  // namespace game
