#pragma once
#include <optional>
#include <string>

#include "engine/Task.h"

namespace game {

// The player's two-letter region from the region endpoint, cached for the local day.
class RegionCode {
public:
    static constexpr const char* kRegionKey = "CMP_region_code";
    static constexpr const char* kDateKey = "CMP_date_country_fetched";
    static constexpr double RequestTimeoutSeconds = 7;
    static constexpr size_t LogBodyPreviewChars = 300;

    // The region code, or the cached one (possibly empty) when the lookup fails.
    static engine::Task<std::string> Get(std::string url, bool debugBuild = false);
    static void ClearCache();
    static bool IsValid(const std::string& code) { return code.size() == 2; }
    static std::string BodyPreview(const std::string& body);
    // The trimmed lower-case code of an answer body; nullopt (with the error logged) when it has none.
    static std::optional<std::string> ParseAnswer(const std::string& url, long http, const std::string& body);
};

}  // namespace game
