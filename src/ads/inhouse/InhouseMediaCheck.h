#pragma once
#include <cstddef>
#include <string>

#include "engine/WebRequest.h"

namespace game {

// What a downloaded in-house medium must be before it is kept: a whole answer of the slot's
// kind (an image for the icon, banner, square and full-screen slots, a video for the video slots)
// within the kind's size.
class InhouseMediaCheck {
public:
    static constexpr size_t kMaxImageBytes = 8u << 20;
    static constexpr size_t kMaxVideoBytes = 64u << 20;
    static constexpr double kDownloadTimeoutSeconds = 120;

    static size_t MaxBytes(int type);
    // Empty when the answer may be kept, else why not.
    static std::string Refusal(int type, const engine::WebResponse& response);
    // Install links open only as store or secure web pages.
    static bool IsOpenableInstallLink(const std::string& url);
};

}  // namespace game
