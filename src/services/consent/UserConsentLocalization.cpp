/*
 * Turns the consent text asset into a list of languages, selects one and hands out its texts ready
 * for display. Parse or Load fills localizations, SetLanguage stores the index of the chosen
 * entry, and the getters read that entry through GetLocalization. Arabic and Hebrew texts are
 * shaped or reordered on the way out, while other languages are only trimmed. Until SetLanguage is
 * called, the index stays at the first entry.
 */
#include "services/consent/UserConsentLocalization.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/storage/Resources.h"
#include "engine/util/Strings.h"
#include "services/text/ArabicFixer.h"
#include "services/text/ArabicTable.h"
#include "services/text/TextRtlConverter.h"
#include "services/text/Utf8.h"

namespace game {

namespace {

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // the bytes of UTF-8 text can be when char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Without a hyphen, find gives npos and the whole string comes back: "en-US" gives "en", "ar"
// stays "ar".
std::string languagePart(const std::string& iso) { return iso.substr(0, iso.find('-')); }

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// A button text of 18 characters or more breaks at its last space.
std::string breakLong(std::string text) {
    if (text.size() >= 18) {
        // "Terms and Conditions" has 20 bytes and its last space at index 9, so it becomes two
        // lines, "Terms and" and "Conditions". If the last space is at the very end, the trim
        // below removes the break again.
        auto space = text.rfind(' ');
        if (space != std::string::npos) text[space] = '\n';
    }
    return trim(text);
}

// A line break before index `at`; out-of-range indices insert nothing.
void insertBreak(std::u32string& text, size_t at) {
    if (at <= text.size()) text.insert(at, 1, U'\n');
}

UserConsentLanguage builtInEnglish() {
    return {"en-US", "By using this app you accept the Terms of Use and the Privacy Policy of <companyname>.",
            "Accept", "Your privacy", "Terms of Use", "Privacy Policy"};
}

}  // namespace

UserConsentLocalization UserConsentLocalization::Parse(const std::string& json) {
    UserConsentLocalization loc;
    // With exceptions switched off, bad JSON yields a discarded value, which fails is_object and
    // ends in the logged fallback.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_object() && doc.contains("localizations") && doc["localizations"].is_array()) {
        for (const auto& e : doc["localizations"]) {
            if (!e.is_object()) continue;
            // The values are matched to UserConsentLanguage's fields by position, so this order
            // must follow the declaration order there.
            loc.localizations.push_back({e.value("languageIso", ""), e.value("GDPRDescription", ""),
                                         e.value("GDPRAcceptButton", ""), e.value("GDPRHeader", ""),
                                         e.value("GDPRTermsButton", ""), e.value("GDPRPrivacyButton", "")});
        }
    } else {
        engine::logError("[Quenro User Consent Manager] User consent localization is unreadable; using English");
    }
    // A parsed object holds at least one entry, which SetLanguage and GetLocalization rely on when
    // they index the list.
    if (loc.localizations.empty()) loc.localizations.push_back(builtInEnglish());
    return loc;
}

UserConsentLocalization UserConsentLocalization::Load() {
    auto text = engine::Resources::get().loadText(kAssetName);
    // A missing asset becomes an empty string, which is not valid JSON, so Parse supplies the
    // English entry.
    return Parse(text.value_or(""));
}

std::string UserConsentLocalization::NormalizeIso(const std::string& locale) {
    std::string value = locale;
    // "zh_Hans_CN" becomes "zh-Hans-CN", is cut at the second hyphen to "zh-Hans" and returned as
    // "zh-hans".
    std::replace(value.begin(), value.end(), '_', '-');
    auto first = value.find('-');
    if (first != std::string::npos) {
        auto second = value.find('-', first + 1);
        if (second != std::string::npos) value = value.substr(0, second);
    }
    return lower(value);
}

int UserConsentLocalization::find(const std::string& iso) const {
    for (size_t i = 0; i < localizations.size(); ++i)
        if (lower(localizations[i].languageIso) == lower(iso)) return static_cast<int>(i);
    // The second pass runs only when no full code matched, so an exact region wins over list
    // order. Here the first entry with the same language is taken: "en-gb" finds "en-US" if no
    // "en-GB" is listed. This comparison respects case, so the language part should be lower case,
    // as NormalizeIso leaves it.
    for (size_t i = 0; i < localizations.size(); ++i)
        if (languagePart(localizations[i].languageIso) == languagePart(iso)) return static_cast<int>(i);
    return -1;
}

void UserConsentLocalization::SetLanguage(const std::string& iso) {
    int i = find(iso);
    if (i < 0) {
        engine::logError("[Quenro User Consent Manager] Can't find language with iso " + iso + "!");
        i = find(EnglishIso);
        if (i < 0) i = 0;
    }
    currentLanguageIndex = i;
    // The entry's own spelling is stored, not the requested code, so after a fallback it names the
    // language really in use.
    currentLanguage = localizations[static_cast<size_t>(i)].languageIso;
}

const UserConsentLanguage& UserConsentLocalization::GetLocalization() const {
    // The index is a public field, so it is clamped here rather than trusted to be in range.
    return localizations[static_cast<size_t>(std::clamp(currentLanguageIndex, 0, static_cast<int>(localizations.size()) - 1))];
}

std::string UserConsentLocalization::prepareShort(const std::string& text) const {
    const auto& entry = GetLocalization();
    if (entry.IsArabic()) return ArabicFixer::Fix(text, false, true);
    if (entry.IsHebrew()) return TextRtlConverter::SwitchRTL(text);
    return trim(text);
}

std::string UserConsentLocalization::GetGDPRHeaderLocalized() const { return prepareShort(GetLocalization().GDPRHeader); }
std::string UserConsentLocalization::GetAcceptText() const { return prepareShort(GetLocalization().GDPRAcceptButton); }
std::string UserConsentLocalization::GetGDPRTermsButtonTextLocalized() const {
    // The break is chosen after prepareShort, so the last space is the last one in display order.
    return breakLong(prepareShort(GetLocalization().GDPRTermsButton));
}
std::string UserConsentLocalization::GetGDPRPrivacyButtonTextLocalized() const {
    return breakLong(prepareShort(GetLocalization().GDPRPrivacyButton));
}

std::string UserConsentLocalization::HebrewDescription(const std::string& companyName) {
    std::string text =
        "ינא ,וז היצקילפאב שומיש ידי לע\nשומישה יאנתל יתמכסה תא עיבמ\nרשאמו Quenro Games לש\n.תויטרפה תוינידמ תא יתארקש";
    // The name inside the stored text acts as the placeholder here, since this text does not come
    // from the asset.
    engine::replaceAll(text, "Quenro Games", companyName);
    return text;
}

std::string UserConsentLocalization::ArabicDescription(const std::string& text, const std::string& companyName) {
    std::string named = text;
    engine::replaceAll(named, UserConsentLanguage::CompanyNamePlaceholder, companyName);
    // The name goes in before shaping, so the searches below run on the final characters. They
    // work on code points, because byte offsets could split a UTF-8 sequence.
    auto shaped = Utf8::Decode(ArabicFixer::Fix(named));
    auto name = Utf8::Decode(companyName);
    if (!name.empty()) {
        auto first = shaped.find(name.front());
        // The break goes one character ahead of the first match: in "xx Abc" the A is at 3, so the
        // break lands at 2, before the space. The test for zero keeps the subtraction from
        // wrapping around.
        if (first != std::u32string::npos && first > 0) insertBreak(shaped, first - 1);
        // A name of 12 or more code points also gets a break after it, which leaves it on a line
        // of its own.
        if (name.size() >= 12) {
            auto last = shaped.rfind(name.back());
            if (last != std::u32string::npos) insertBreak(shaped, last + 1);
        }
    }
    // Shaping has replaced the letter by one of its presentation forms.
    auto tah = std::find_if(shaped.begin(), shaped.end(), [](char32_t c) { return ArabicTable::IsFormOf(c, 0x0637); });
    if (tah != shaped.end() && tah != shaped.begin()) insertBreak(shaped, static_cast<size_t>(tah - shaped.begin()) - 1);
    std::vector<std::u32string> lines(1);
    for (char32_t c : shaped) {
        if (c == U'\n') lines.emplace_back();
        else lines.back() += c;
    }
    std::u32string out;
    // Lines are emitted last to first, each with a closing newline: lines A, B, C come out as C,
    // B, A.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) out += *it + U'\n';
    return Utf8::Encode(out);
}

std::string UserConsentLocalization::GetGDPRDescriptionLocalized(const std::string& companyName) const {
    const auto& entry = GetLocalization();
    if (entry.IsHebrew()) return HebrewDescription(companyName);
    if (entry.IsArabic()) return ArabicDescription(entry.GDPRDescription, companyName);
    // Working on a copy keeps the placeholder in the stored entry, so a later call can insert
    // another name.
    std::string text = entry.GDPRDescription;
    engine::replaceAll(text, UserConsentLanguage::CompanyNamePlaceholder, companyName);
    return trim(text);
}

}  // namespace game
