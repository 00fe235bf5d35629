#pragma once
#include <string>
#include <vector>

namespace game {

// One language of the privacy window's texts.
struct UserConsentLanguage {
    static constexpr const char* CompanyNamePlaceholder = "<companyname>";
    static constexpr const char* ArabicIso = "ar";
    static constexpr const char* ThaiIso = "th";
    static constexpr const char* HebrewIso = "iw-IL";
    static constexpr const char* HindiIso = "hi";

    std::string languageIso, GDPRDescription, GDPRAcceptButton, GDPRHeader, GDPRTermsButton, GDPRPrivacyButton;

    bool IsArabic() const { return languageIso == ArabicIso; }
    bool IsThai() const { return languageIso == ThaiIso; }
    bool IsHebrew() const { return languageIso == HebrewIso; }
    bool IsHindi() const { return languageIso == HindiIso; }
    bool GoesOverflow() const { return IsArabic() || IsHebrew(); }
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
    bool GetIsHindi() const { return GetLocalization().IsHindi(); }
    bool GetIsThai() const { return GetLocalization().IsThai(); }
    bool GetIsArabic() const { return GetLocalization().IsArabic(); }
    bool IsOverflowRequired() const { return GetLocalization().GoesOverflow(); }

    // The built-in Hebrew description, stored reversed for left-to-right display.
    static std::string HebrewDescription(const std::string& companyName);
    // The Arabic description shaped and broken into reversed lines around the company name.
    static std::string ArabicDescription(const std::string& text, const std::string& companyName);

    std::vector<UserConsentLanguage> localizations;
    std::string currentLanguage = EnglishIso;
    int currentLanguageIndex = 0;

private:
    std::string prepareShort(const std::string& text) const;
    int find(const std::string& iso) const;
};

}  // namespace game
