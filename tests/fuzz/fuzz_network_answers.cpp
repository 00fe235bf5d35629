/*
 * Gives one input to ten JSON readers in turn. Each has its own Guarded call, so a std::exception
 * from one ends that read alone and the rest still see the input; a std::bad_alloc ends the run.
 */
#include <string>

#include "backend/config/ConfigResponse.h"
#include "backend/net/ErrorMessage.h"
#include "backend/config/GeoInfo.h"
#include "backend/game/RankingData.h"
#include "backend/game/TavriNotificationData.h"
#include "backend/config/TavriSettings.h"
#include "backend/config/UpdateInfo.h"
#include "backend/user/UserProperties.h"
#include "fuzz/FuzzTarget.h"

// The backend's JSON answers and the client's settings asset.
HOTEL_FUZZ_TARGET(network_answers) {
    // The copy takes the view's full length, so null bytes inside the input are kept.
    const std::string text(input);
    // Also written back, which exercises output of values that were accepted.
    fuzz::Guarded([&] { (void)backend::ConfigResponse::FromJsonText(text).ToJson(); });
    fuzz::Guarded([&] { (void)backend::UpdateInfo::FromJsonText(text); });
    fuzz::Guarded([&] { (void)backend::UserProperties::FromJsonText(text); });
    fuzz::Guarded([&] { (void)backend::GeoInfo::FromJsonText(text); });
    fuzz::Guarded([&] { (void)backend::ErrorMessage::FromJsonText(text); });
    fuzz::Guarded([&] { (void)backend::EventData::ListFromJsonText(text); });
    fuzz::Guarded([&] { (void)backend::EventFinishedData::ListFromJsonText(text); });
    fuzz::Guarded([&] { (void)backend::LeaderboardInfo::FromJsonText(text); });
    fuzz::Guarded([&] { (void)backend::NotificationDataItem::ListFromJsonText(text); });
    fuzz::Guarded([&] { (void)backend::TavriSettings::LoadFromText(text); });
}
