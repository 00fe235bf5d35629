/*
 * Hides the free gem offer once a stored flag says it was claimed, and pays the claim through the
 * catalogue's reward panel.
 */
#include "live/FreeGemPack.h"

#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"
#include "live/IAPPackController.h"

namespace game {

void FreeGemPack::start() { gameObject().setActive(engine::Prefs::get().getInt(kClaimedKey, 0) == 0); }

void FreeGemPack::OnClickClaim() {
    auto& prefs = engine::Prefs::get();
    if (prefs.getInt(kClaimedKey, 0) != 0) return;  // one claim, even if pressed twice in a frame
    Pack pack;
    pack.id = kPackId;
    pack.gem = kGems;
    gameObject().setActive(false);
    // The flag is saved before the reward is shown, so a restart while the panel is open cannot
    // offer the gems again.
    prefs.setInt(kClaimedKey, 1);
    prefs.save();
    if (auto* catalogue = IAPPackController::Required("FreeGemPack"))
        catalogue->ShowRewardPanel(pack, false, nullptr, true, false, "default", kBoxLook);
}

}  // namespace game
