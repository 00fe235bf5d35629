#include <string>

#include "backend/ConfigResponse.h"
#include "backend/ErrorMessage.h"
#include "backend/GeoInfo.h"
#include "backend/RankingData.h"
#include "backend/TavriNotificationData.h"
#include "backend/TavriSettings.h"
#include "backend/UpdateInfo.h"
#include "backend/UserProperties.h"
#include "fuzz/FuzzTarget.h"

// The backend's JSON answers and the client's settings asset.
HOTEL_FUZZ_TARGET(network_answers) {
    const std::string text(input);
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
