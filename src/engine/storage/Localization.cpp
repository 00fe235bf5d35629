/*
 * Finds a text by key in the current language, then in English, then falls back to the caller's
 * string. Tables are read from JSON on first use and kept in tables_ for the object's life, so
 * later changes to a file are not seen. A language without a usable table gets an empty one, which
 * lets lookups fall through.
 */
#include "engine/storage/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/device/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {
constexpr const char* kFolder = "Localization";
}

// The device's language is read once, here; after that only setLanguage() changes it.
Localization::Localization(Engine& engine) : engine_(engine), current_(engine.service<Device>().info().language) {
    if (current_.empty()) current_ = kDefaultLanguage;
}

Localization& Localization::get() { return Engine::current().service<Localization>(); }

std::string Localization::text(const std::string& key, const std::string& fallback) const {
    if (const std::string* t = find(current_, key)) return *t;
    if (const std::string* t = find(kDefaultLanguage, key)) return *t;
    return fallback;
}

bool Localization::hasKey(const std::string& key) const {
    return find(current_, key) != nullptr || find(kDefaultLanguage, key) != nullptr;
}

std::vector<std::string> Localization::languages() const { return engine_.service<Resources>().listFolder(kFolder); }

// The pointer stays valid as more tables load, because a std::map does not move its entries.
const std::string* Localization::find(const std::string& language, const std::string& key) const {
    const Table& t = table(language);
    auto it = t.find(key);
    return it == t.end() ? nullptr : &it->second;
}

const Localization::Table& Localization::table(const std::string& language) const {
    auto it = tables_.find(language);
    // Empty tables are kept too, so a missing language is loaded and warned about once.
    if (it == tables_.end()) it = tables_.emplace(language, loadTable(language)).first;
    return it->second;
}

Localization::Table Localization::loadTable(const std::string& language) const {
    Table table;
    // The name becomes part of a path, so separators and ".." are refused.
    if (language.empty() || language.find_first_of("/\\") != std::string::npos || language == "..") {
        logWarning("Localization: no table for language '" + language + "'");
        return table;
    }
    auto text = engine_.service<Resources>().loadText(std::string(kFolder) + "/" + language + ".json");
    if (!text) {
        logWarning("Localization: no table for language '" + language + "'; using fallbacks");
        return table;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        logWarning("Localization: the table of '" + language + "' is not a JSON object; using fallbacks");
        return table;
    }
    // Values that are not strings are left out, so their keys count as missing.
    for (const auto& [key, value] : doc.items())
        if (value.is_string()) table[key] = value.get<std::string>();
    return table;
}

}  // namespace engine
