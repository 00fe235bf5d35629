/*
 * Decides whether a downloaded ad file may be kept and whether an install link may be opened.
 * Refusal returns the reason of the first test that fails, and settles slot, status, size and
 * headers before it probes the body as media. Whether the slot is a video slot sets the size
 * limit, the content type and the media kind together.
 */
#include "ads/inhouse/InhouseMediaCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "backend/ads/TavriAds.h"
#include "engine/storage/Media.h"

namespace game {

namespace {
constexpr long kFirstSuccess = 200, kLastSuccess = 299;
constexpr std::array<const char*, 3> kInstallSchemes = {"https", "market", "itms-apps"};

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char can hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool isVideo(int type) { return backend::IsVideoSlot(static_cast<backend::TavriAdsType>(type)); }
}  // namespace

size_t InhouseMediaCheck::MaxBytes(int type) { return isVideo(type) ? kMaxVideoBytes : kMaxImageBytes; }

std::string InhouseMediaCheck::Refusal(int type, const engine::WebResponse& response) {
    // Comes first because the later tests cast the number to the enum.
    if (!backend::IsTavriAdsSlot(type)) return "no slot of type " + std::to_string(type);
    if (response.status < kFirstSuccess || response.status > kLastSuccess) return "status " + std::to_string(response.status);
    if (response.body.empty()) return "empty answer";
    if (response.body.size() > MaxBytes(type)) return "larger than " + std::to_string(MaxBytes(type)) + " bytes";
    const std::string length = response.header("Content-Length");
    // Without the header this test is skipped. With "1000" and a body of 640 bytes the answer is
    // refused as 640 of 1000; "1000x" is refused too, since parsing must reach the end of the
    // text.
    if (!length.empty()) {
        size_t declared = 0;
        auto [ptr, ec] = std::from_chars(length.data(), length.data() + length.size(), declared);
        if (ec != std::errc() || ptr != length.data() + length.size() || declared != response.body.size())
            return "incomplete answer (" + std::to_string(response.body.size()) + " of " + length + " bytes)";
    }
    const std::string wanted = isVideo(type) ? "video/" : "image/";
    // rfind from position 0 can match only at the start, so this is a prefix test: "Image/PNG" is
    // lowered and passes for an image slot.
    if (lower(response.header("Content-Type")).rfind(wanted, 0) != 0) return "content type \"" + response.header("Content-Type") + "\"";
    auto info = engine::Media::probe(response.body);
    const auto kind = isVideo(type) ? engine::MediaInfo::Kind::Video : engine::MediaInfo::Kind::Image;
    if (!info || info->kind != kind) return "not a readable " + wanted.substr(0, wanted.size() - 1);
    return {};
}

bool InhouseMediaCheck::IsOpenableInstallLink(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string scheme = lower(url.substr(0, colon));
    if (std::none_of(kInstallSchemes.begin(), kInstallSchemes.end(), [&](const char* s) { return scheme == s; })) return false;
    // Something must follow the colon and no blank may occur anywhere: "market:" is refused,
    // "market:x" passes.
    return url.size() > colon + 1 && url.find_first_of(" \t\r\n") == std::string::npos;
}

}  // namespace game
