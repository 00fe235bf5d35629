#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace backend {

// A listener list of the client. A listener that throws is logged and the others still run;
// listeners may add or remove listeners while they run.
template <class... Args>
class TavriEvent {
public:
    using Fn = std::function<void(Args...)>;

    explicit TavriEvent(std::string name = "TavriEvent") : name_(std::move(name)) {}

    int add(Fn fn) {
        if (!fn) return 0;
        int id = nextId_++;
        entries_.push_back({id, std::make_shared<Fn>(std::move(fn))});
        return id;
    }
    bool remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void invoke(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (!contains(e.id)) continue;
            try {
                (*e.fn)(args...);
            } catch (const std::exception& ex) {
                engine::logError("Exception in a listener of " + name_ + ": " + ex.what());
            } catch (...) {
                engine::logError("Exception in a listener of " + name_);
            }
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Fn> fn;
    };
    bool contains(int id) const {
        for (auto& e : entries_)
            if (e.id == id) return true;
        return false;
    }
    std::string name_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace backend
