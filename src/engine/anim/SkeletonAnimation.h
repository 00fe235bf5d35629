#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/Component.h"
#include "engine/Listeners.h"

namespace engine {

// The animations of a skeleton with their durations, and its skins.
// As a JSON text asset: {"animations": {"Idle": 1.0, "Walk": 0.8}, "skins": ["default", "1", "2"]}
struct SkeletonData {
    std::map<std::string, double> animations;
    std::vector<std::string> skins;  // empty: any skin name is accepted
    static std::optional<SkeletonData> fromJson(const std::string& text, std::string& error);
};

// A 2D skeletal animation: numbered tracks, each playing one animation with more queued after it.
class SkeletonAnimation : public Component {
public:
    void update() override;

    void setData(SkeletonData data) { data_ = std::move(data); }
    // Loads the data from a JSON text asset; on failure logs an error and keeps the current data.
    bool loadData(const std::string& assetPath);
    void addAnimationData(const std::string& name, double duration);
    const SkeletonData& data() const { return data_; }
    bool hasAnimation(std::string_view name) const;

    // Replaces the track's animation and empties its queue. An unknown animation logs a warning.
    bool setAnimation(int track, const std::string& name, bool loop, float timeScale = 1);
    // Queues an animation that starts `delay` seconds after the entry before it has run its duration.
    bool addAnimation(int track, const std::string& name, bool loop, double delay = 0);
    void clearTrack(int track);
    void clearTracks();

    std::string current(int track) const;  // empty when the track plays nothing
    bool isLooping(int track) const;
    double trackTime(int track) const;
    size_t queued(int track) const;
    // True once the track's current animation has played through at least once.
    bool isComplete(int track) const;

    // Time scale of the whole animation state (Pause keeps 0 here).
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    AnimatorUpdateMode updateMode() const { return mode_; }
    void setUpdateMode(AnimatorUpdateMode m) { mode_ = m; }

    const std::string& skin() const { return skin_; }
    bool setSkin(const std::string& name);

    // (track, animation) when an entry starts, and each time it completes a cycle.
    void addStartListener(std::function<void(int, const std::string&)> fn) { onStart_.add(std::move(fn)); }
    void addCompleteListener(std::function<void(int, const std::string&)> fn) { onComplete_.add(std::move(fn)); }
    // Every (track, animation) started, in order.
    const std::vector<std::pair<int, std::string>>& history() const { return history_; }

private:
    struct Entry {
        std::string name;
        bool loop = false;
        double duration = 0;
        double time = 0;
        float timeScale = 1;
        double delay = 0;  // for queued entries
        bool completed = false;
    };
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
        double idle = 0;  // time an empty track has waited for its queue
    };
    void begin(int track, Entry entry);
    void advanceTrack(int track, Track& t, double dt);
    double durationOf(const std::string& name) const;
    SkeletonData data_;
    std::map<int, Track> tracks_;
    float timeScale_ = 1;
    AnimatorUpdateMode mode_ = AnimatorUpdateMode::Normal;
    std::string skin_ = "default";
    Listeners<int, const std::string&> onStart_, onComplete_;
    std::vector<std::pair<int, std::string>> history_;
};

}  // namespace engine
