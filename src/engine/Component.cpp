/*
 * Connects a component to the running engine: enabling, frame callbacks, routines and delayed
 * calls end up there. Delayed calls are coroutines started under a name, so cancelling one means
 * stopping the routines of that name.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Component::~Component() {
    // A component may outlive the last engine, so a missing one is accepted here.
    if (auto* e = Engine::tryCurrent()) e->unregisterComponent(this);
}

// Reached when a class does not override update(): the first call takes the component off the
// list, and later frames skip it.
void Component::update() { Engine::current().leavePhase(this, ComponentPhase::Update); }
void Component::lateUpdate() { Engine::current().leavePhase(this, ComponentPhase::LateUpdate); }
void Component::fixedUpdate() { Engine::current().leavePhase(this, ComponentPhase::FixedUpdate); }

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (auto* e = Engine::tryCurrent()) {
        // Reported even while the object is inactive, because the engine's cached passes depend on
        // the enabled flag.
        e->runStateChanged();
        if (enabled) e->startStateChanged();
    }
    // The flag is already stored, but the callbacks wait for an active object.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || isDestroyed()) return;
    auto& e = Engine::current();
    if (enabled && awoken_ && !enableCalled_) {
        // Set before the callback, so that a nested setEnabled(false) inside onEnable() finds the
        // pair open and delivers onDisable().
        enableCalled_ = true;
        e.guard(this, "onEnable", [this] { onEnable(); });
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        e.guard(this, "onDisable", [this] { onDisable(); });
    }
}

bool Component::mayBe(const std::type_info& type, bool (*casts)(Component&)) {
    auto* e = Engine::tryCurrent();
    // Not registered, or being torn down to a base: the cast itself tells.
    if (!e || !type_ || typeid(*this) != *type_) return true;
    return e->castsTo(*this, type, casts);
}

std::string Component::typeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : mangled;
    // The demangled name comes from malloc and must be freed; freeing null after a failure does
    // nothing.
    std::free(demangled);
    return out;
}

RoutineHandle Component::startRoutine(Routine routine) {
    return Engine::current().startRoutine(this, std::move(routine));
}
void Component::stopRoutine(const RoutineHandle& handle) { Engine::current().stopRoutine(handle); }
void Component::stopAllRoutines() { Engine::current().stopRoutines(this); }

namespace {
// fn is taken by value so that it lives in the coroutine frame across the wait; a reference could
// dangle by then.
Routine invokeAfter(double delaySeconds, std::function<void()> fn) {
    co_await waitSeconds(delaySeconds);
    fn();
}
Routine invokeEvery(double delaySeconds, double interval, std::function<void()> fn) {
    co_await waitSeconds(delaySeconds);
    for (;;) {
        // The interval is waited after fn returns, so the first call comes at delaySeconds and the
        // next one an interval later.
        fn();
        co_await waitSeconds(interval);
    }
}
}  // namespace

void Component::invoke(const std::string& name, double delaySeconds, std::function<void()> fn) {
    Engine::current().startRoutine(this, invokeAfter(delaySeconds, std::move(fn)), name);
}
void Component::invokeRepeating(const std::string& name, double delaySeconds, double interval, std::function<void()> fn) {
    // A negative or NaN interval becomes 0.
    Engine::current().startRoutine(this, invokeEvery(delaySeconds, interval > 0 ? interval : 0.0, std::move(fn)), name);
}
void Component::cancelInvoke(const std::string& name) { Engine::current().stopRoutines(this, &name); }
void Component::cancelInvoke() {
    // Delayed calls are this component's named routines; plain routines go on.
    Engine::current().stopRoutines(this, nullptr, true);
}
bool Component::isInvoking(const std::string& name) const { return Engine::current().hasRoutine(this, name); }

}  // namespace engine
