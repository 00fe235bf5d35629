#pragma once
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Signal.h"

namespace backend {

// A listener list of the client, with the Signal's delivery rules. A listener that throws is
// logged and the others still run.
template <class... Args>
class TavriEvent {
public:
    using Fn = std::function<void(Args...)>;

    explicit TavriEvent(std::string name = "TavriEvent") : name_(std::move(name)) {}

    // A listener until the token goes.
    engine::Connection connect(Fn fn) { return signal_.connect(std::move(fn)); }
    // A listener for the event's whole life.
    void add(Fn fn) { signal_.connect(std::move(fn)).release(); }
    void clear() { signal_.disconnectAll(); }
    size_t size() const { return signal_.size(); }
    bool empty() const { return signal_.empty(); }

    void invoke(Args... args) {
        signal_.emitGuarded([this](auto& call) { guarded(call); }, args...);
    }

private:
    template <class Call>
    void guarded(Call& call) const {
        try {
            call();
        } catch (const std::exception& ex) {
            engine::logError("Exception in a listener of " + name_ + ": " + ex.what());
        } catch (...) {
            engine::logError("Exception in a listener of " + name_);
        }
    }
    std::string name_;
    engine::Signal<Args...> signal_;
};

}  // namespace backend
