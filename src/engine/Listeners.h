#pragma once
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Signal.h"

namespace engine {

// A signal whose listeners are guarded: an exception is logged against the owner and the others
// still run. The delivery rules are the Signal's.
template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;

    // A listener until the token goes.
    Connection connect(Fn fn) { return signal_.connect(std::move(fn)); }
    // A listener for the list's whole life.
    void add(Fn fn) { signal_.connect(std::move(fn)).release(); }
    void clear() { signal_.disconnectAll(); }
    size_t size() const { return signal_.size(); }
    bool empty() const { return signal_.empty(); }

    void invoke(const Component* owner, const char* what, Args... args) {
        signal_.emitGuarded([&](auto& call) { guarded(owner, what, call); }, args...);
    }

private:
    template <class Call>
    static void guarded(const Component* owner, const char* what, Call& call) {
        if (auto* e = Engine::tryCurrent()) {
            e->guard(owner, what, call);
            return;
        }
        try {
            call();
        } catch (const std::exception& ex) {
            logError(std::string("Exception in ") + what + ": " + ex.what());
        } catch (...) {
            logError(std::string("Exception in ") + what);
        }
    }
    Signal<Args...> signal_;
};

}  // namespace engine
