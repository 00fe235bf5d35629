/*
 * Writes a plain PNG of the device's screen size and records the path of each capture that
 * succeeded. capture() checks the name, places it in the data folder and hands over to
 * captureTo(), which does the writing and takes its path as given. Both log a failure and report
 * it through the return value.
 */
#include "engine/device/ScreenCapture.h"

#include <stdexcept>

#include "engine/storage/AtomicFile.h"
#include "engine/device/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PngImage.h"

namespace engine {

namespace {
// The headless screen draws no pixels: a capture is the screen's size in its background colour.
constexpr uint8_t kBackground[] = {0x20, 0x2a, 0x3a};

// Separators and the dot names could lead out of the data folder, and a NUL would cut the path
// short in the system calls.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}
}  // namespace

ScreenCapture& ScreenCapture::get() { return Engine::current().service<ScreenCapture>(); }

std::string ScreenCapture::capture(const std::string& fileName) {
    if (!plainName(fileName)) {
        logError("ScreenCapture: refused file name '" + fileName + "'");
        return {};
    }
    std::string path = engine_.service<Paths>().dataFile(fileName);
    return captureTo(path) ? path : std::string();
}

bool ScreenCapture::captureTo(const std::string& path) {
    std::string error;
    const auto& device = engine_.service<Device>().info();
    std::string bytes;
    try {
        bytes = PngImage::Plain(device.screenWidth, device.screenHeight, kBackground[0], kBackground[1], kBackground[2]);
    } catch (const std::invalid_argument& e) {
        logError(std::string("ScreenCapture: ") + e.what());
        return false;
    }
    if (!AtomicFile::write(path, bytes, &error)) {
        logError("ScreenCapture: " + error);
        return false;
    }
    // Reached only once the file is written, so captures() lists no failed attempt.
    captures_.push_back(path);
    return true;
}

}  // namespace engine
