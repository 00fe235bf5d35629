#pragma once
#include <memory>

#include "engine/Engine.h"

namespace engine {

// One T for each engine: made on first use from the current engine, gone with it (an engine
// service), so state that a library would keep for the whole process lives and dies with its engine.
template <class T>
class PerEngine {
public:
    explicit PerEngine(Engine&) {}

    // The current engine's T, made on first use.
    static T& Get() {
        auto& value = Engine::current().service<PerEngine<T>>().value_;
        if (!value) value = std::make_unique<T>();
        return *value;
    }
    // Drops the current engine's T; the next Get makes a fresh one.
    static void Reset() { Engine::current().service<PerEngine<T>>().value_.reset(); }

private:
    std::unique_ptr<T> value_;
};

}  // namespace engine
