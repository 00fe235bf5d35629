#pragma once
#include <cstdint>
#include <vector>

#include "engine/Engine.h"

namespace app {

// A search of the loaded scenes by type, kept while their structure is unchanged (the engine's
// hierarchy version). Whether a match is active or destroyed is read at each call, as the
// engine's own search reads it, so the answers are the engine's.
template <class T>
class KeptSearch {
public:
    // The first active match, as Engine::findObjectOfType.
    T* first(const engine::Engine& engine) {
        for (auto* t : all(engine))
            if (Searchable(*t)) return t;
        return nullptr;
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
};

}  // namespace app
