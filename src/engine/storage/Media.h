#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {

// What a media file holds, read from its first bytes: a PNG or JPEG image, or an MP4 video.
struct MediaInfo {
    enum class Kind { Image, Video };
    Kind kind = Kind::Image;
    int width = 0, height = 0;   // images (0 when the format does not say early)
    double durationSeconds = 0;  // videos
};

// A decoded image as the presentation model keeps it.
struct Texture {
    std::string source;
    int width = 0, height = 0;
};

class Media {
public:
    static std::optional<MediaInfo> probe(std::string_view bytes);
    // The image file decoded into a texture; nothing when it is missing or no image.
    static std::optional<Texture> decodeImage(const std::string& path);
};

// Plays a local video file into a render target of a size, on the real-time clock (it runs
// during a pause). A file that is missing or no video does not play.
class VideoPlayer : public Component {
public:
    bool play(const std::string& path, int width, int height);
    void stop();
    bool isPlaying() const { return playing_; }
    bool reachedEnd() const { return reachedEnd_; }
    double time() const { return time_; }
    double duration() const { return duration_; }
    const std::string& source() const { return source_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::function<void()> loopPointReached;  // once, when the video played to its end

    void update() override;

private:
    std::string source_;
    int width_ = 0, height_ = 0;
    double time_ = 0, duration_ = 0;
    bool playing_ = false, reachedEnd_ = false;
};

}  // namespace engine
