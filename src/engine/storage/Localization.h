#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Engine;

// Texts by key per language, from "Localization/<language>.json" (a flat object key → text).
class Localization {
public:
    explicit Localization(Engine& engine);
    static Localization& get();

    static constexpr const char* kDefaultLanguage = "English";

    const std::string& currentLanguage() const { return current_; }
    void setLanguage(std::string language) { current_ = std::move(language); }
    // The current language's text, else English's, else the fallback.
    std::string text(const std::string& key, const std::string& fallback = "") const;
    // True when text() finds the key in the current language or in English.
    bool hasKey(const std::string& key) const;
    // Languages with a table under the assets folder, sorted.
    std::vector<std::string> languages() const;

private:
    using Table = std::map<std::string, std::string>;
    const Table& table(const std::string& language) const;
    Table loadTable(const std::string& language) const;
    const std::string* find(const std::string& language, const std::string& key) const;

    Engine& engine_;
    std::string current_;
    mutable std::map<std::string, Table> tables_;
};

}  // namespace engine
