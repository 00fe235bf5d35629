/*
 * Writes a fixed small PNG to disk and remembers the path of each successful write. capture checks
 * a bare file name and places it in the data folder, then captureTo writes the file and logs any
 * failure.
 */
#include "engine/ScreenCapture.h"

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {

namespace {
// A valid 1×1 RGB PNG.
constexpr unsigned char kPlaceholderPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
    0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x60, 0x00, 0x00, 0x00, 0x04, 0x00, 0x01, 0xf6,
    0x17, 0x38, 0x55, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Accepts a single path component, so the file lands directly in the data folder: "shot.png"
// passes, "a/shot.png" and ".." do not.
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
    // An empty result means failure, already logged by captureTo.
    return captureTo(path) ? path : std::string();
}

bool ScreenCapture::captureTo(const std::string& path) {
    std::string error;
    // The length is passed because the data contains zeros; read as a C string it would end after
    // eight bytes.
    std::string bytes(reinterpret_cast<const char*>(kPlaceholderPng), sizeof(kPlaceholderPng));
    if (!AtomicFile::write(path, bytes, &error)) {
        logError("ScreenCapture: " + error);
        return false;
    }
    // Reached only after a successful write; capturing to the same path twice lists it twice.
    captures_.push_back(path);
    return true;
}

}  // namespace engine
