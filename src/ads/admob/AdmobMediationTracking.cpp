/*
 * Reports the revenue of an AdMob impression to Firebase, Adjust and the backend. The public entry
 * points differ only in how they pick the format names; all of them meet in LogAs, which finds the
 * ad source and calls the three reporters in turn. Each reporter converts the value with
 * GetAdmobRevenue, so they all state the same amount. Nothing is reported without an ad or without
 * the adapter that loaded it.
 */
#include "ads/admob/AdmobMediationTracking.h"

#include "engine/Log.h"
#include "platform/adjust/Adjust.h"

namespace game {

namespace {

// AdMob gives ad values in millionths of the currency unit.
constexpr float kMicros = 1000000.0f;

}  // namespace

// A Value of 2500000 gives 2.5. The division is done in float, which keeps about seven significant
// digits, and the result is then widened to double.
double AdmobMediationTracking::GetAdmobRevenue(const platform::AdValue& adValue) {
    return static_cast<double>(static_cast<float>(adValue.Value) / kMicros);
}

// The first name is the format identifier sent to all three receivers; the second is the label
// that Firebase and Adjust get in place of a unit name.
AdmobMediationTracking::FormatNames AdmobMediationTracking::NamesOf(platform::AdmobFormat format) {
    switch (format) {
        case platform::AdmobFormat::AppOpen: return {"app_open", "App Open Ads"};
        case platform::AdmobFormat::Banner: return {"banner", "Banner"};
        case platform::AdmobFormat::Interstitial: return {"interstitial", "Interstitial"};
        case platform::AdmobFormat::Rewarded: return {"rewarded", "Rewarded"};
        case platform::AdmobFormat::RewardedInterstitial: return {"interstitial_reward", "Interstitial Reward"};
    }
    // A format outside the enum still gets reported, with empty names.
    return {"", ""};
}

void AdmobMediationTracking::LogImpression(const platform::AdmobAd* ad, const platform::AdValue& adValue,
                                           const std::string& adUnitId, const TextGetter& getTargetLevel,
                                           const TextGetter& getGroup, const TextGetter& getSubGroup,
                                           const TextGetter& getUserType) {
    // Tested here as well as in LogAs, because the format is read from the ad before LogAs is
    // reached.
    if (!ad) return;
    LogAs(NamesOf(ad->format()), ad, adValue, adUnitId, getTargetLevel, getGroup, getSubGroup, getUserType);
}

// The ad's own format would give the plain banner names, so the collapsible banner needs this
// entry point to be told apart in the reports.
void AdmobMediationTracking::LogImpressionCollapsibleBanner(const platform::AdmobAd* bannerView,
                                                            const platform::AdValue& adValue, const std::string& adUnitId,
                                                            const TextGetter& getTargetLevel, const TextGetter& getGroup,
                                                            const TextGetter& getSubGroup, const TextGetter& getUserType) {
    LogAs(kCollapsibleBanner, bannerView, adValue, adUnitId, getTargetLevel, getGroup, getSubGroup, getUserType);
}

// As with the collapsible banner, the fixed names replace those that the ad's format would give.
void AdmobMediationTracking::LogImpressionBanner300x250(const platform::AdmobAd* bannerView,
                                                        const platform::AdValue& adValue, const std::string& adUnitId,
                                                        const TextGetter& getTargetLevel, const TextGetter& getGroup,
                                                        const TextGetter& getSubGroup, const TextGetter& getUserType) {
    LogAs(kBanner300x250, bannerView, adValue, adUnitId, getTargetLevel, getGroup, getSubGroup, getUserType);
}

void AdmobMediationTracking::LogAs(const FormatNames& names, const platform::AdmobAd* ad,
                                   const platform::AdValue& adValue, const std::string& adUnitId,
                                   const TextGetter& getTargetLevel, const TextGetter& getGroup,
                                   const TextGetter& getSubGroup, const TextGetter& getUserType) {
    if (!ad) return;
    const auto* response = ad->GetResponseInfo();
    // The response info can be missing, and so can the loaded adapter within it; in either case
    // the impression goes to none of the three receivers.
    const auto* adapter = response ? response->GetLoadedAdapterResponseInfo() : nullptr;
    if (!adapter) return;
    std::string source;
    try {
        source = adapter->AdSourceName();
    } catch (const std::exception& e) {
        engine::logError(std::string("Get AdsSourceName Error: ") + e.what());
        // A failed lookup of the source name costs only the name: the revenue is still reported,
        // with "na" as its source.
        source = "na";
    }
    LogFirebaseImpression(adValue, source, names.unitLabel, names.format);
    LogAdjustImpression(adValue, source, names.unitLabel, names.format);
    // Only this report carries the real unit id and the player texts; it gets no display label.
    LogTavriImpression(adValue, source, names.format, adUnitId, getTargetLevel, getGroup, getSubGroup, getUserType);
}

void AdmobMediationTracking::LogFirebaseImpression(const platform::AdValue& adValue, const std::string& adSourceName,
                                                   const std::string& adUnitName, const std::string& nameAdFormat) {
    FirebaseImpressionTracking::LogImpression(AD_PLATFORM, adSourceName, adUnitName, nameAdFormat,
                                              GetAdmobRevenue(adValue), adValue.CurrencyCode);
}

void AdmobMediationTracking::LogAdjustImpression(const platform::AdValue& adValue, const std::string& adSourceName,
                                                 const std::string& adUnitName, const std::string& adFormat) {
    // A fresh record is built for each impression, and its source has to be set before it is
    // passed on.
    platform::AdjustAdRevenue record;
    record.source = kAdjustSource;
    AdjustImpressionTracking::LogImpression(record, adSourceName, adUnitName, adFormat, GetAdmobRevenue(adValue),
                                            adValue.CurrencyCode, "");
}

// The getters are passed on as functions and are not called here. No currency code goes along,
// unlike in the other two reports.
void AdmobMediationTracking::LogTavriImpression(const platform::AdValue& adValue, const std::string& adSourceName,
                                                const std::string& nameAdFormat, const std::string& adUnitId,
                                                const TextGetter& getTargetLevel, const TextGetter& getGroup,
                                                const TextGetter& getSubGroup, const TextGetter& getUserType) {
    TavriImpressionTracking::LogImpression(AD_PLATFORM, adSourceName, nameAdFormat, GetAdmobRevenue(adValue), adUnitId,
                                           getTargetLevel, getGroup, getSubGroup, getUserType);
}

}  // namespace game
