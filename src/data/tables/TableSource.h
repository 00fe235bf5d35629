#pragma once
#include <functional>
#include <optional>
#include <string>

namespace game {

// Where a table's text comes from and how it is parsed, with the fallbacks shared by every table.
struct TableSource {
    using Text = std::optional<std::string>;

    // The text through the remote-configuration service when it is registered, else the built-in asset.
    static Text Fetch(const std::function<Text()>& remote, const std::string& builtinAsset);
    // The built-in text asset, nullopt when there is none.
    static Text Builtin(const std::string& asset);

    // Parses `text` with `parse`; a failure is logged once under `what`, and a text that is not the
    // built-in asset's is retried with the built-in asset. False when nothing could be parsed.
    static bool ParseWithFallback(const std::string& what, const Text& text, const std::string& builtinAsset,
                                  const std::function<void(const std::string&)>& parse);
};

// Seconds since 2000-01-01 00:00 of the local wall clock, and the local day of the year.
double TableNow();
int TableDayOfYear();

}  // namespace game
