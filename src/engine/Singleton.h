#pragma once
#include <stdexcept>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

// The registered-singleton component base: registers with the current engine when its object wakes;
// a second instance in that engine destroys itself. Each engine keeps its own, so two engines in one
// process never share one.
template <class T>
class Singleton : public Component {
public:
    static T& Instance() {
        T* found = TryInstance();
        if (!found) throw std::logic_error(std::string("no instance of ") + typeid(T).name());
        return *found;
    }
    static T* TryInstance() {
        Engine* e = Engine::tryCurrent();
        return e ? static_cast<T*>(e->singleton(typeid(T))) : nullptr;
    }
    static bool HasInstance() { return TryInstance() != nullptr; }
    // The instance a feature cannot work without, which the game always registers: when there is
    // none, the first lookup of the engine logs an error naming it and `feature`; the feature skips.
    // Lookups where absence is legitimate (a scene's own objects, tests of one part) use TryInstance.
    static T* Required(const char* feature) {
        Engine* e = Engine::tryCurrent();
        T* found = e ? static_cast<T*>(e->singleton(typeid(T))) : nullptr;
        if (!found && e) e->reportMissingSingleton(typeid(T), feature);
        return found;
    }

    void awake() final {
        Engine& e = Engine::current();
        // An instance destroyed this frame (its memory lives until the frame ends) gives way.
        Component* registered = e.singleton(typeid(T));
        if (registered && registered != this && !registered->isDestroyed()) {
            logWarning("A second " + typeName() + " destroys itself");
            e.destroy(*this);
            return;
        }
        e.setSingleton(typeid(T), this);
        engine_ = &e;
        onRegistered();
    }
    ~Singleton() override {
        if (engine_ && engine_->singleton(typeid(T)) == this) engine_->setSingleton(typeid(T), nullptr);
    }

protected:
    // Runs once, when this instance becomes the registered one.
    virtual void onRegistered() {}

private:
    Engine* engine_ = nullptr;  // the engine it is registered with
};

// The registered instance of a singleton, looked up again only once the kept one is destroyed or
// another engine is current: a live instance stays the registered one, as a second destroys itself.
template <class T>
class KeptInstance {
public:
    T* get() {
        Engine* current = Engine::tryCurrent();
        if (current == engine_)
            if (T* kept = kept_.get()) return kept;
        T* found = T::TryInstance();
        engine_ = current;
        kept_.reset(found && !found->isDestroyed() ? found : nullptr);
        return found;
    }

private:
    Engine* engine_ = nullptr;
    Weak<T> kept_;
};

}  // namespace engine
