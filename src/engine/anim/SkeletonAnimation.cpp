/*
 * Runs numbered animation tracks from a table of durations, without touching any bones.
 * setAnimation() starts an entry at once, while addAnimation() only queues one for update() to
 * start when its time comes; both kinds of start pass through begin(), which records and announces
 * them. Listeners run in the middle of an update and may change the tracks, so tracks are looked
 * up again after each call out.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Resources.h"

namespace engine {

std::optional<SkeletonData> SkeletonData::fromJson(const std::string& text, std::string& error) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("animations") || !j["animations"].is_object()) {
        error = "no \"animations\" object";
        return std::nullopt;
    }
    SkeletonData d;
    for (auto& [name, value] : j["animations"].items()) {
        // One bad duration rejects the whole text; zero is allowed.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
            error = "animation '" + name + "' has no valid duration";
            return std::nullopt;
        }
        d.animations[name] = value.get<double>();
    }
    if (j.contains("skins")) {
        if (!j["skins"].is_array()) {
            error = "\"skins\" is not a list";
            return std::nullopt;
        }
        for (auto& s : j["skins"]) {
            if (!s.is_string()) {
                error = "a skin name is not text";
                return std::nullopt;
            }
            d.skins.push_back(s.get<std::string>());
        }
    }
    return d;
}

bool SkeletonAnimation::loadData(const std::string& assetPath) {
    auto text = Resources::get().loadText(assetPath);
    if (!text) {
        logError("Skeleton data '" + assetPath + "' not found");
        return false;
    }
    std::string error;
    auto d = SkeletonData::fromJson(*text, error);
    if (!d) {
        logError("Skeleton data '" + assetPath + "' is invalid: " + error);
        return false;
    }
    // Entries carry their own copy of the duration, so animations already playing or queued keep
    // their old timing.
    data_ = std::move(*d);
    return true;
}

void SkeletonAnimation::addAnimationData(const std::string& name, double duration) {
    data_.animations[name] = std::isfinite(duration) && duration > 0 ? duration : 0;
}

bool SkeletonAnimation::hasAnimation(std::string_view name) const { return data_.animations.count(std::string(name)) > 0; }

double SkeletonAnimation::durationOf(const std::string& name) const {
    auto it = data_.animations.find(name);
    return it == data_.animations.end() ? 0 : it->second;
}

void SkeletonAnimation::begin(int track, Entry entry) {
    // Copied before the entry is moved away, and kept local so that the name outlives a listener
    // that clears or replaces the track.
    std::string name = entry.name;
    tracks_[track].current = std::move(entry);
    history_.emplace_back(track, name);
    onStart_.invoke(this, "onStart", track, name);
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop, float timeScale) {
    if (!hasAnimation(name)) {
        logWarning("Skeleton on '" + gameObject().name() + "' has no animation '" + name + "'");
        return false;
    }
    auto& t = tracks_[track];
    t.queue.clear();
    // Waiting time gathered for the old queue must not count towards entries queued later.
    t.idle = 0;
    Entry e;
    e.name = name;
    e.loop = loop;
    e.duration = durationOf(name);
    e.timeScale = timeScale < 0 ? 0 : timeScale;
    begin(track, std::move(e));
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, double delay) {
    if (!hasAnimation(name)) {
        logWarning("Skeleton on '" + gameObject().name() + "' has no animation '" + name + "'");
        return false;
    }
    Entry e;
    e.name = name;
    e.loop = loop;
    e.duration = durationOf(name);
    // A negative or non-finite delay becomes 0. The entry starts no earlier than the next update,
    // even on an empty track.
    e.delay = std::isfinite(delay) && delay > 0 ? delay : 0;
    tracks_[track].queue.push_back(std::move(e));
    return true;
}

void SkeletonAnimation::clearTrack(int track) { tracks_.erase(track); }
void SkeletonAnimation::clearTracks() { tracks_.clear(); }

std::string SkeletonAnimation::current(int track) const {
    auto it = tracks_.find(track);
    return it != tracks_.end() && it->second.current ? it->second.current->name : std::string();
}

bool SkeletonAnimation::isLooping(int track) const {
    auto it = tracks_.find(track);
    return it != tracks_.end() && it->second.current && it->second.current->loop;
}

double SkeletonAnimation::trackTime(int track) const {
    auto it = tracks_.find(track);
    return it != tracks_.end() && it->second.current ? it->second.current->time : 0;
}

size_t SkeletonAnimation::queued(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0 : it->second.queue.size();
}

bool SkeletonAnimation::isComplete(int track) const {
    auto it = tracks_.find(track);
    return it != tracks_.end() && it->second.current && it->second.current->completed;
}

bool SkeletonAnimation::setSkin(const std::string& name) {
    // The check applies only when the data lists skins.
    if (!data_.skins.empty() && std::find(data_.skins.begin(), data_.skins.end(), name) == data_.skins.end()) {
        logWarning("Skeleton on '" + gameObject().name() + "' has no skin '" + name + "'");
        return false;
    }
    skin_ = name;
    return true;
}

void SkeletonAnimation::update() {
    const auto& c = Engine::current().clocks();
    double dt = (mode_ == AnimatorUpdateMode::UnscaledTime ? c.unscaledDeltaTime : c.deltaTime) * timeScale_;
    // The ids are copied first because listeners may add or erase tracks, which could invalidate
    // an iterator held over the map. A track added during the loop waits for the next update.
    std::vector<int> ids;
    for (auto& [id, t] : tracks_) ids.push_back(id);
    for (int id : ids) {
        auto it = tracks_.find(id);  // a listener may have cleared tracks
        if (it != tracks_.end()) advanceTrack(id, it->second, dt);
    }
}

void SkeletonAnimation::advanceTrack(int track, Track& t, double dt) {
    // Only a track created by addAnimation() has no current entry: a finished animation stays
    // current until it is replaced or the track is cleared.
    if (!t.current) {
        if (t.queue.empty()) return;
        t.idle += dt;
        if (t.idle < t.queue.front().delay) return;
        Entry next = std::move(t.queue.front());
        t.queue.pop_front();
        // The time waited beyond the delay is not lost: with a delay of 0.5 and 0.55 waited, the
        // entry starts at 0.05.
        next.time = t.idle - next.delay;
        t.idle = 0;
        begin(track, std::move(next));
        return;
    }
    Entry& e = *t.current;
    double before = e.time;
    // time is never wrapped at the duration, so it measures the whole run of the entry, also when
    // looping.
    e.time += dt * e.timeScale;
    std::string name = e.name;
    // With duration 0.8, going from 0.7 to 0.9 raises the floor from 0 to 1 and completes a cycle;
    // a step over several cycles counts once. A stopping entry completes only once although its
    // time runs on, and one without duration completes on its first update, looping or not.
    bool cycled = e.duration <= 0 ? !e.completed
                                  : std::floor(e.time / e.duration) > std::floor(before / e.duration) &&
                                        (e.loop || !e.completed);
    if (cycled) {
        // Set before the listeners run, so isComplete() already answers true inside them.
        e.completed = true;
        onComplete_.invoke(this, "onComplete", track, name);
    }
    // `e` and `t` may dangle once the listeners have run, so only the copied name and this fresh
    // lookup are used from here.
    auto it = tracks_.find(track);
    if (it == tracks_.end() || !it->second.current || it->second.current->name != name) return;  // changed by a listener
    Track& now = it->second;
    if (now.queue.empty()) return;
    // With duration 1.0 and a delay of 0.5, the next entry is due at 1.5; at time 1.6 it starts
    // 0.1 in. A looping entry gives way by the same rule.
    double startAt = now.current->duration + now.queue.front().delay;
    if (now.current->time < startAt) return;
    double carry = now.current->time - startAt;
    Entry next = std::move(now.queue.front());
    now.queue.pop_front();
    next.time = carry;
    // At most one queued entry starts per update, and nothing may follow this call, as its
    // listeners can erase the track.
    begin(track, std::move(next));
}

}  // namespace engine
