#pragma once
#include <typeinfo>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/util/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Task.h"

namespace engine {

class GameObject;

// A behaviour attached to a scene object, driven by the frame loop.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    inline bool isActiveAndEnabled() const;  // defined with GameObject
    std::string typeName() const;

    template <class T> T* getComponent() const;
    // False only when this component's type is known not to cast to type (casts tells once per type).
    bool mayBe(const std::type_info& type, bool (*casts)(Component&));

    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Delayed calls by name, in game time.
    void invoke(const std::string& name, double delaySeconds, std::function<void()> fn);
    void invokeRepeating(const std::string& name, double delaySeconds, double interval, std::function<void()> fn);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The engine calls these only on components that override them: the base versions take the
    // component off the phase's list.
    virtual void update();
    virtual void lateUpdate();
    virtual void fixedUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable delivered and onDisable not yet
    bool startPending_ = false;  // awoken, on the engine's start list
    uint64_t order_ = 0;         // creation order
    size_t slot_ = 0;            // index in the engine's component list
    size_t phaseSlot_[3] = {};   // index in the engine's list of each frame phase, once started
    const std::type_info* type_ = nullptr;  // the most derived type, kept from registration
};

}  // namespace engine
