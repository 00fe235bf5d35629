/*
 * Recognises images and videos by their contents, not by file name, and plays a video as a running
 * clock without decoding frames. probe() tries PNG, then JPEG, then MP4; decodeImage() and play()
 * read the whole file and act on its answer. After play(), update() has to be called regularly to
 * advance the time and report the end.
 */
#include "engine/storage/Media.h"

#include <cstdint>

#include "engine/storage/AtomicFile.h"
#include "engine/Engine.h"

namespace engine {

namespace {
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xff\xd8\xff";
constexpr size_t kPngWidthAt = 16, kPngHeightAt = 20, kPngHeaderEnd = 24;
constexpr size_t kBoxTypeAt = 4, kBoxHeader = 8;
constexpr size_t kMaxVideoProbe = 1 << 20;

// The cast keeps bytes of 0x80 and above from sign-extending; the bytes 00 00 02 80 give 640. The
// caller must have checked that at + n lies within b.
uint64_t bigEndian(std::string_view b, size_t at, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::optional<MediaInfo> probeMp4(std::string_view b) {
    if (b.size() < kBoxHeader || b.substr(kBoxTypeAt, 4) != "ftyp") return std::nullopt;
    const size_t at = b.substr(0, kMaxVideoProbe).find("mvhd");
    if (at == std::string_view::npos) return std::nullopt;
    const size_t body = at + 4;  // version (1), flags (3), then the times
    if (body + 4 > b.size()) return std::nullopt;
    const bool v1 = b[body] == 1;
    // The two times before the scale take 4 bytes each, or 8 in version 1. A scale of 600 with a
    // duration of 3000 then gives 5 seconds.
    const size_t scaleAt = body + 4 + (v1 ? 16 : 8);
    const size_t durationLength = v1 ? 8 : 4;
    if (scaleAt + 4 + durationLength > b.size()) return std::nullopt;
    const uint64_t scale = bigEndian(b, scaleAt, 4);
    const uint64_t duration = bigEndian(b, scaleAt + 4, durationLength);
    if (scale == 0) return std::nullopt;
    MediaInfo info;
    info.kind = MediaInfo::Kind::Video;
    info.durationSeconds = static_cast<double>(duration) / static_cast<double>(scale);
    return info;
}
}  // namespace

std::optional<MediaInfo> Media::probe(std::string_view b) {
    if (b.substr(0, kPngSignature.size()) == kPngSignature) {
        if (b.size() < kPngHeaderEnd || b.substr(12, 4) != "IHDR") return std::nullopt;
        MediaInfo info;
        info.width = static_cast<int>(bigEndian(b, kPngWidthAt, 4));
        info.height = static_cast<int>(bigEndian(b, kPngHeightAt, 4));
        return info;
    }
    // The size is not looked up for a JPEG, so width and height keep their defaults.
    if (b.substr(0, kJpegSignature.size()) == kJpegSignature) return MediaInfo{};
    return probeMp4(b);
}

std::optional<Texture> Media::decodeImage(const std::string& path) {
    auto bytes = AtomicFile::read(path);
    if (!bytes) return std::nullopt;
    auto info = probe(*bytes);
    if (!info || info->kind != MediaInfo::Kind::Image) return std::nullopt;
    return Texture{path, info->width, info->height};
}

bool VideoPlayer::play(const std::string& path, int width, int height) {
    // Stopping first means that a file which cannot be played leaves the player stopped, not
    // running on with the previous one.
    stop();
    auto bytes = AtomicFile::read(path);
    if (!bytes) return false;
    auto info = Media::probe(*bytes);
    if (!info || info->kind != MediaInfo::Kind::Video) return false;
    source_ = path;
    width_ = width;
    height_ = height;
    duration_ = info->durationSeconds;
    time_ = 0;
    playing_ = true;
    return true;
}

void VideoPlayer::stop() {
    playing_ = false;
    reachedEnd_ = false;
    time_ = 0;
}

void VideoPlayer::update() {
    if (!playing_) return;
    time_ += Time::unscaledDeltaTime();
    if (time_ < duration_) return;
    time_ = duration_;
    playing_ = false;
    reachedEnd_ = true;
    // Called last, with the end state already set, so the handler may call play() to start again.
    if (loopPointReached) loopPointReached();
}

}  // namespace engine
