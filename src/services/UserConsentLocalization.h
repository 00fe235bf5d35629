#pragma once
#include <string>
#include <vector>

namespace game {

// One language of the privacy window's texts.
struct UserConsentLanguage {
    std::string languageIso, GDPRDescription, GDPRAcceptButton, GDPRHeader, GDPRTermsButton, GDPRPrivacyButton;
};

// The privacy window's texts by the phone's language ("UserConsentLocalization" asset), with the
// language part and then "en-US" as fallbacks.
class UserConsentLocalization {
public:
    static constexpr const char* kAssetName = "UserConsentLocalization";
    static constexpr const char* EnglishIso = "en-US";

    // Parses the asset ({"localizations": [...]}); an unreadable one gives a built-in English entry.
    static UserConsentLocalization Parse(const std::string& json);
    static UserConsentLocalization Load();

    // "ll-cc" in lower case from a platform locale; three parts are cut to two.
    static std::string NormalizeIso(const std::string& locale);
    void SetLanguage(const std::string& iso);
    const UserConsentLanguage& GetLocalization() const;

    std::string GetGDPRHeaderLocalized() const;
    std::string GetGDPRDescriptionLocalized(const std::string& companyName) const;
    std::string GetGDPRTermsButtonTextLocalized() const;
    std::string GetGDPRPrivacyButtonTextLocalized() const;
    std::string GetAcceptText() const;

    std::vector<UserConsentLanguage> localizations;
    std::string currentLanguage = EnglishIso;
    int currentLanguageIndex = 0;

private:
    int find(const std::string& iso) const;
};

}  // namespace game
