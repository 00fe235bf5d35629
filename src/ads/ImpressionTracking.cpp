/*
 * Reports the revenue of one paid ad impression to four services. The MaxAdInfo overload of
 * MAXImpressionTracking unpacks the SDK record and calls the longer one, which passes the same
 * values to Firebase, Adjust, the backend and AppsFlyer in turn. No state is kept between
 * impressions. Nothing is caught here, so an exception from one report reaches the caller and the
 * reports after it do not run.
 */
#include "ads/ImpressionTracking.h"

#include "ads/max/TavriMaxInitialization.h"
#include "backend/analytics/TavriAnalytics.h"
#include "backend/TavriCore.h"
#include "engine/Log.h"
#include "platform/appsflyer/AppsFlyer.h"
#include "platform/firebase/Analytics.h"

namespace game {

void FirebaseImpressionTracking::LogImpression(const std::string& ad_platform, const std::string& ad_source,
                                               const std::string& ad_unit_name, const std::string& ad_format,
                                               double revenue, const std::string& currencyCode) {
    platform::Analytics::get().logEvent("ad_impression", {{"ad_platform", ad_platform},
                                                          {"ad_source", ad_source},
                                                          {"ad_unit_name", ad_unit_name},
                                                          {"ad_format", ad_format},
                                                          {"value", revenue},
                                                          {"currency", currencyCode}});
}

// The record is completed in place and sent by the last line, so whatever the caller wants to add,
// such as the source, must be set before the call.
void AdjustImpressionTracking::LogImpression(platform::AdjustAdRevenue& record, const std::string& adSource,
                                             const std::string& adUnitName, const std::string& adFormat,
                                             double revenue, const std::string& currencyCode,
                                             const std::string& placement) {
    record.revenue = revenue;
    record.currency = currencyCode;
    record.network = adSource;
    record.unit = adUnitName;
    // An empty placement leaves the record's field as the caller had it.
    if (!placement.empty()) record.placement = placement;
    // This appends, so a record used for a second impression would carry "ad_format" twice; each
    // impression needs a new record.
    record.callbackParameters.emplace_back("ad_format", adFormat);
    platform::Adjust::get().trackAdRevenue(record);
}

void AppFlyerImpressionTracking::LogImpression(const std::string& adSource, const std::string& adUnitName,
                                               const std::string& adFormat, double revenue,
                                               const std::string& currencyCode, const std::string& placement) {
    engine::log("[AppsFlyer] Sending ad revenue for " + adFormat);
    // Without a MAX configuration the country goes out as empty text and the revenue is still
    // reported.
    const auto& configuration = TavriMaxInitialization::GetSdkConfiguration();
    platform::AppsFlyerAdRevenue record{adSource, platform::AppsFlyer::kMediationAppLovinMax, currencyCode, revenue,
                                        {{"ad_unit", adUnitName},
                                         {"ad_type", adFormat},
                                         {"placement", placement},
                                         {"country", configuration ? configuration->countryCode : ""}}};
    platform::AppsFlyer::get().logAdRevenue(record);
}

void TavriImpressionTracking::LogImpression(const std::string& adPlatform, const std::string& adSource,
                                            const std::string& adFormat, double revenue, const std::string& adUnitId,
                                            const TextGetter& getTargetLevel, const TextGetter& getGroup,
                                            const TextGetter& getSubGroup, const TextGetter& getUserType) {
    // Calling an empty std::function throws std::bad_function_call, so each getter is tested
    // before use. The target level is required; the other three fall back to empty text.
    if (!getTargetLevel) return;
    auto targetLevel = getTargetLevel();
    auto group = getGroup ? getGroup() : "";
    auto subGroup = getSubGroup ? getSubGroup() : "";
    auto userType = getUserType ? getUserType() : "";
    // The backend call takes the user type and revenue before the sub-group, unlike the getter
    // order above. Nearly all arguments are strings, so the compiler would not notice two of them
    // swapped.
    backend::TavriAnalytics::AdImpressionLog(targetLevel, adPlatform, adSource, adFormat, adUnitId, "", group, userType,
                                             revenue, subGroup);
}

void TavriImpressionTracking::PluginInfo() {
    // With no backend client the information is dropped; nothing here keeps it for a later try.
    if (auto* client = backend::TavriCore::TryInstance()) client->SendSdkInfo("log Impression", pluginVersion);
}

// The network name becomes the ad source and the SDK's unit identifier becomes the ad unit name.
// The separate adUnitId reaches only the backend report, while the other three services get the ad
// unit name.
void MAXImpressionTracking::LogImpression(const platform::MaxAdInfo& info, const std::string& adUnitId,
                                          const TextGetter& getTargetLevel, const TextGetter& getGroup,
                                          const TextGetter& getSubGroup, const TextGetter& getUserType) {
    LogImpression(info.networkName, info.adUnitIdentifier, info.adFormat, info.placement, info.revenue, adUnitId,
                  getTargetLevel, getGroup, getSubGroup, getUserType);
}

void MAXImpressionTracking::LogImpression(const std::string& adSource, const std::string& adUnitName,
                                          const std::string& adFormat, const std::string& placement, double revenue,
                                          const std::string& adUnitId, const TextGetter& getTargetLevel,
                                          const TextGetter& getGroup, const TextGetter& getSubGroup,
                                          const TextGetter& getUserType) {
    // Every paid impression is reported, a revenue of exactly 1.0 included.
    FirebaseImpressionTracking::LogImpression(kPlatform, adSource, adUnitName, adFormat, revenue, kCurrency);
    // A new record for each impression, with the source filled in first, because the Adjust helper
    // appends to the record and sends it before returning.
    platform::AdjustAdRevenue record;
    record.source = kAdjustSource;
    AdjustImpressionTracking::LogImpression(record, adSource, adUnitName, adFormat, revenue, kCurrency, placement);
    // The text getters run inside this call, so their values are those at the time of the
    // impression. No currency is passed here, unlike in the other three reports.
    TavriImpressionTracking::LogImpression(kPlatform, adSource, adFormat, revenue, adUnitId, getTargetLevel, getGroup,
                                           getSubGroup, getUserType);
    AppFlyerImpressionTracking::LogImpression(kPlatform, adUnitName, adFormat, revenue, kCurrency, placement);
}

}  // namespace game
