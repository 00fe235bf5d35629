#pragma once
#include <string>
#include <vector>

#include "engine/Task.h"

namespace game {

// The consent package's settings asset ("UserConsentSettings"): links, company, terms version,
// the ordered steps, the two endpoints and the country lists.
class UserConsentSettings {
public:
    static constexpr const char* kAssetName = "UserConsentSettings";
    static constexpr const char* kCountryCodesKey = "CMP_CountryCodes";
    static constexpr const char* kCountryCodesDateKey = "CMP_CountryCodesDate";
    static constexpr double kRequestTimeout = 7;

    // Parses the asset; throws std::runtime_error on a malformed one.
    static UserConsentSettings Parse(const std::string& json);
    // Loads the built-in asset; throws when it is missing.
    static UserConsentSettings Load();
    static std::vector<std::string> BaseCountries();

    // Throws with the first failing rule.
    void CheckSteps() const;
    bool IsCmpRequiredForCountry(const std::string& iso) const;
    bool IsCountryInGdprRegion(const std::string& iso) const;
    // Refreshes the consent-platform country list (once per local day).
    engine::Task<void> UpdateCountries();
    void UseCachedCmpCountriesList();

    std::string termsLink, privacyLink, companyName = "Quenro Games", termsPrivacyVersion = "1.0";
    std::string countryListEndpoint, regionEndpoint;
    std::vector<std::string> steps;
    std::vector<std::string> cmpCountryCodes, gdprRegionCountryCodes;
    bool debugBuild = false;
};

}  // namespace game
