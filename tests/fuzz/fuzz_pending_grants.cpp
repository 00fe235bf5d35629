#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/storage/Prefs.h"
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzTarget.h"
#include "screens/panels/RewardPanel.h"

// The ledger of owed rewards, as the preference store holds it.
HOTEL_FUZZ_TARGET(pending_grants) {
    auto folder = fuzz::DataFolder() / "data";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    fuzz::Guarded([&] {
        auto engine = fuzz::MakeEngine();
        engine::Prefs::get().setString(game::RewardPanel::kPendingKey, std::string(input));
        (void)game::RewardPanel::PendingGrants();
        game::RewardPanel::PayPendingGrants();  // without a loaded save: waits
        (void)game::RewardPanel::RecordGrant(game::Pack{});  // the next ticket after the stored ones
    });
}
