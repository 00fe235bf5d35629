#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

// A list of callbacks with ids. Safe against adding or removing listeners while they run:
// a listener removed during delivery is not called afterwards; one added is called next time.
template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;

    int add(Fn fn) {
        if (!fn) return 0;
        int id = nextId_++;
        entries_.push_back({id, std::make_shared<Fn>(std::move(fn))});
        return id;
    }
    bool remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) { entries_.erase(it); return true; }
        return false;
    }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Calls every listener; an exception is logged against `owner` and the others still run.
    void invoke(const Component* owner, const char* what, Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (!contains(e.id)) continue;
            auto fn = e.fn;
            call(owner, what, [&] { (*fn)(args...); });
        }
    }

private:
    struct Entry { int id; std::shared_ptr<Fn> fn; };
    bool contains(int id) const {
        for (auto& e : entries_)
            if (e.id == id) return true;
        return false;
    }
    static void call(const Component* owner, const char* what, const std::function<void()>& fn) {
        if (auto* e = Engine::tryCurrent()) { e->guard(owner, what, fn); return; }
        try {
            fn();
        } catch (const std::exception& ex) {
            logError(std::string("Exception in ") + what + ": " + ex.what());
        } catch (...) {
            logError(std::string("Exception in ") + what);
        }
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine
