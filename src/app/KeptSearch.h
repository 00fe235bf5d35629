#pragma once
#include <cstdint>
#include <vector>

#include "engine/Engine.h"

namespace app {

// What an answer read off the loaded scenes rests on: their structure (objects made, removed or
// moved, components added or removed) and which objects and components are active in the
// hierarchy, enabled or destroyed. While the stamp is the same, none of these has changed.
struct SceneStamp {
    const engine::Engine* engine = nullptr;
    uint64_t hierarchy = 0;
    uint64_t runState = 0;

    static SceneStamp Of(const engine::Engine& e) { return {&e, e.hierarchyVersion(), e.runStateVersion()}; }
    bool operator==(const SceneStamp&) const = default;
};

// A search of the loaded scenes by type, kept while their structure is unchanged (the engine's
// hierarchy version). Whether a match is active or destroyed is read again once the scene stamp
// changes, so the answers are the engine's.
template <class T>
class KeptSearch {
public:
    // The first active match, as Engine::findObjectOfType.
    T* first(const engine::Engine& engine) {
        const auto& found = active(engine);
        return found.empty() ? nullptr : found.front();
    }
    // The active matches, as Engine::findObjectsOfType: listed again once the scene stamp changes.
    const std::vector<T*>& active(const engine::Engine& engine) {
        const auto stamp = SceneStamp::Of(engine);
        if (activeAt_ == stamp) return active_;
        active_.clear();
        for (auto* t : all(engine))
            if (Searchable(*t)) active_.push_back(t);
        activeAt_ = stamp;
        return active_;
    }
    // Every match not destroyed when searched, inactive ones too, in scene order.
    const std::vector<T*>& all(const engine::Engine& engine) {
        if (engine_ != &engine || version_ != engine.hierarchyVersion()) {
            found_ = engine.findObjectsOfType<T>(true);
            engine_ = &engine;
            version_ = engine.hierarchyVersion();
        }
        return found_;
    }
    // Whether Engine::findObjectsOfType would list it now.
    static bool Searchable(const T& t) { return !t.isDestroyed() && t.gameObject().activeInHierarchy(); }

private:
    const engine::Engine* engine_ = nullptr;
    uint64_t version_ = 0;
    std::vector<T*> found_;
    SceneStamp activeAt_;
    std::vector<T*> active_;
};

}  // namespace app
