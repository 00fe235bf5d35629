/*
 * Reads the consent settings from their asset, checks the order of the steps and keeps the list of
 * countries that need the consent form. Parse fills the built-in lists, and UpdateCountries may
 * later replace cmpCountryCodes with a downloaded or cached one. A successful download is stored
 * with its date, so further starts on the same day can skip the network. Each failed download
 * falls back through UseCachedCmpCountriesList, so a usable list remains in place.
 */
#include "services/consent/UserConsentSettings.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/device/Network.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/WebRequest.h"
#include "services/consent/UserConsentContext.h"

namespace game {

namespace {

constexpr const char* kPrefix = "[Quenro User Consent Manager] ";

void log(const std::string& text) { engine::log(kPrefix + text); }

// Empty pieces are kept and nothing is trimmed: "at,be," gives "at", "be" and "", and an empty
// text gives one empty entry.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        // After a trailing comma start equals the text's length, which substr accepts and answers
        // with an empty string.
        start = comma + 1;
    }
    return out;
}

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Shared by the request's callback and the waiting coroutine, so a response that arrives after the
// timeout still has a place to be written.
struct Transfer {
    bool done = false;
    engine::WebResponse response;
};

}  // namespace

std::vector<std::string> UserConsentSettings::BaseCountries() {
    // Codes are lower case, and Britain is listed under both "uk" and "gb".
    return {"at", "be", "bg", "hr", "cy", "cz", "dk", "ee", "fi", "fr", "de", "gr", "hu", "ie", "it", "lv",
            "lt", "lu", "mt", "nl", "pl", "pt", "ro", "sk", "si", "es", "se", "uk", "gb", "no", "li", "is"};
}

UserConsentSettings UserConsentSettings::Parse(const std::string& json) {
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error(std::string(kPrefix) + "User Consent Settings are malformed");
    UserConsentSettings s;
    // value() falls back only for an absent key; a key of the wrong type throws, and the handler
    // turns that into the same kind of error as malformed JSON.
    try {
        s.termsLink = doc.value("termsLink", "");
        s.privacyLink = doc.value("privacyLink", "");
        // The default is the value the new object already holds, so an absent key leaves it
        // unchanged.
        s.companyName = doc.value("companyName", s.companyName);
        s.termsPrivacyVersion = doc.value("TermsPrivacyVersion", s.termsPrivacyVersion);
        s.countryListEndpoint = doc.value("countryListEndpoint", "");
        s.regionEndpoint = doc.value("regionEndpoint", "");
        s.debugBuild = doc.value("debugBuild", false);
        s.steps = doc.value("steps", std::vector<std::string>{});
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string(kPrefix) + "User Consent Settings are malformed: " + e.what());
    }
    // The lists are built here and not read from the asset. "ch" is in both, while "br" needs the
    // consent form without belonging to the GDPR region.
    s.cmpCountryCodes = BaseCountries();
    s.cmpCountryCodes.push_back("br");
    s.cmpCountryCodes.push_back("ch");
    s.gdprRegionCountryCodes = BaseCountries();
    s.gdprRegionCountryCodes.push_back("ch");
    return s;
}

UserConsentSettings UserConsentSettings::Load() {
    auto text = engine::Resources::get().loadText(kAssetName);
    // Unlike the texts, the settings have no built-in substitute, so a missing asset stops the
    // set-up.
    if (!text) throw std::runtime_error(std::string(kPrefix) + "Can't find User Consent Settings under Resources folder!");
    return Parse(*text);
}

void UserConsentSettings::CheckSteps() const {
    auto fail = [](const char* what) { throw std::runtime_error(std::string(kPrefix) + what); };
    auto index = [this](const std::string& name) {
        auto it = std::find(steps.begin(), steps.end(), name);
        // A missing step gives -1, and a repeated one counts at its first position.
        return it == steps.end() ? -1 : static_cast<int>(it - steps.begin());
    };
    int gdpr = index("GdprStep"), cmp = index("CmpStep"), att = index("AttStep");
    // Each absence test must precede the order test for the same step: a missing CmpStep has index
    // -1, which is below 0 and would be reported as a wrong order. Other names may stand between
    // the three, as long as GdprStep is at 0.
    if (gdpr < 0) fail("GDPR step is required!");
    if (gdpr != 0) fail("GDPR step should be first!");
    if (cmp < 0) fail("CMP step is required!");
    if (cmp < gdpr) fail("CMP step should be after GDPR step!");
    if (att < 0) fail("ATT step is required for IOS 14.5+!");
    if (att < cmp) fail("ATT step should be after CMP step!");
}

bool UserConsentSettings::IsCmpRequiredForCountry(const std::string& iso) const {
    // The match is exact and case-sensitive, so the region must be in the same lower-case form as
    // the list.
    return std::find(cmpCountryCodes.begin(), cmpCountryCodes.end(), iso) != cmpCountryCodes.end();
}

bool UserConsentSettings::IsCountryInGdprRegion(const std::string& iso) const {
    return std::find(gdprRegionCountryCodes.begin(), gdprRegionCountryCodes.end(), iso) != gdprRegionCountryCodes.end();
}

void UserConsentSettings::UseCachedCmpCountriesList() {
    auto& prefs = engine::Prefs::get();
    // The date is ignored here, since an old list is preferred to the built-in one. Without a
    // cached list cmpCountryCodes is left as it is.
    if (prefs.hasKey(kCountryCodesKey)) {
        std::string cached = prefs.getString(kCountryCodesKey);
        cmpCountryCodes = split(cached);
        log("Using cached CMP countries list: " + cached);
    } else {
        log("Using built-in CMP countries list");
    }
}

engine::Task<void> UserConsentSettings::UpdateCountries() {
    log("Try update CMP countries list.");
    auto& prefs = engine::Prefs::get();
    // The shortcut needs both keys and an equal date; a debug build skips it and tries the
    // download on each run.
    if (!debugBuild && prefs.hasKey(kCountryCodesKey) && prefs.hasKey(kCountryCodesDateKey) &&
        prefs.getString(kCountryCodesDateKey) == UserConsentContext::LocalDate()) {
        cmpCountryCodes = split(prefs.getString(kCountryCodesKey));
        log("Using cached CMP countries list, since last update was today");
        co_return;
    }
    if (!engine::Network::get().reachable()) {
        log("Can't download CMP countries list, no internet connection, using cached one");
        UseCachedCmpCountriesList();
        co_return;
    }
    if (!engine::namesServer(countryListEndpoint)) {
        log("Failed to download CMP countries list: no server is set");
        UseCachedCmpCountriesList();
        co_return;
    }
    auto transfer = std::make_shared<Transfer>();
    engine::WebRequest request;
    request.url = countryListEndpoint;
    request.timeoutSeconds = kRequestTimeout;
    // The callback holds its own share of the transfer, so it can run after this coroutine has
    // returned.
    engine::Http::get().send(request, [transfer](engine::WebResponse r) {
        transfer->response = std::move(r);
        transfer->done = true;
    });
    Transfer* t = transfer.get();
    double start = engine::Engine::current().clocks().realTime;
    // The clock is checked here as well as by the request, so the flow goes on even if the
    // callback does not come.
    auto wait = engine::waitUntil([t, start] {
        return t->done || engine::Engine::current().clocks().realTime - start > kRequestTimeout;
    });
    co_await wait;
    if (!t->done) {
        log("UpdateCountries: manual timeout");
        UseCachedCmpCountriesList();
        co_return;
    }
    const auto& r = t->response;
    if (r.transportError() || r.status < 200 || r.status >= 300) {
        // Without an error text the status is logged instead, for example "HTTP 404".
        log("Failed to download CMP countries list: " + (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error));
        UseCachedCmpCountriesList();
        co_return;
    }
    // A closing newline would otherwise stick to the last code, and "is" followed by a newline
    // would not match "is".
    std::string body = trim(r.body);
    if (body.empty()) {
        engine::logWarning(std::string(kPrefix) + "Downloaded CMP countries list is empty");
        UseCachedCmpCountriesList();
        co_return;
    }
    cmpCountryCodes = split(body);
    log("Using downloaded country list: " + body);
    // The raw text is stored, not the split list, since both readers split it again. Only a
    // non-empty body from a successful response gets this far, so a failure cannot overwrite a
    // good cache.
    prefs.setString(kCountryCodesKey, body);
    // The date is written together with the list, as it is what lets the next run today use the
    // cache.
    prefs.setString(kCountryCodesDateKey, UserConsentContext::LocalDate());
    prefs.save();
    log("CMP countries list updated and saved to the preference store");
}

}  // namespace game
