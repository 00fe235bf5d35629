#pragma once
#include <string>

namespace testing_support {

// Small media files of the formats the engine's media stand-in reads.
struct InhouseMedia {
    static std::string png(int width, int height);
    static std::string mp4(double seconds);
};

}  // namespace testing_support
