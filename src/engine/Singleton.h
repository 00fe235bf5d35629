#pragma once
#include <stdexcept>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

// The registered-singleton component base: registers when its object wakes; a second instance destroys itself.
template <class T>
class Singleton : public Component {
public:
    static T& Instance() {
        if (!instance_) throw std::logic_error(std::string("no instance of ") + typeid(T).name());
        return *instance_;
    }
    static T* TryInstance() { return instance_; }
    static bool HasInstance() { return instance_ != nullptr; }

    void awake() final {
        // An instance destroyed this frame (its memory lives until the frame ends) gives way.
        if (instance_ && instance_ != this && !instance_->isDestroyed()) {
            logWarning("A second " + typeName() + " destroys itself");
            Engine::current().destroy(*this);
            return;
        }
        instance_ = static_cast<T*>(this);
        onRegistered();
    }
    ~Singleton() override {
        if (instance_ == this) instance_ = nullptr;
    }

protected:
    // Runs once, when this instance becomes the registered one.
    virtual void onRegistered() {}

private:
    static inline T* instance_ = nullptr;
};

}  // namespace engine
