#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// What a Connection reaches of its signal; the signal shares it so a token may outlive it.
class SignalCore {
public:
    virtual ~SignalCore() = default;
    virtual void disconnect(uint64_t id) = 0;
    virtual bool connected(uint64_t id) const = 0;
};

// The token of one listener: it disconnects the listener when destroyed or reassigned.
// Movable, not copyable; harmless once its signal is gone.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<SignalCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    Connection(Connection&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto core = core_.lock()) core->disconnect(id_);
        core_.reset();
        id_ = 0;
    }
    bool connected() const {
        auto core = core_.lock();
        return core && core->connected(id_);
    }
    explicit operator bool() const { return connected(); }
    // Lets go of the token: the listener stays for the rest of the signal's life.
    void release() {
        core_.reset();
        id_ = 0;
    }

private:
    std::weak_ptr<SignalCore> core_;
    uint64_t id_ = 0;
};

// Tokens held together, for an owner with several subscriptions.
class Connections {
public:
    Connections& operator+=(Connection c) {
        items_.push_back(std::move(c));
        return *this;
    }
    void clear() { items_.clear(); }  // disconnects them all
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }

private:
    std::vector<Connection> items_;
};

struct NoLock {
    void lock() {}
    void unlock() {}
};

// A list of listeners, called in the order they connected (or the reverse). The rules:
// - a listener disconnected during delivery is not called afterwards, in this delivery or nested ones;
// - one connected during delivery is first called by the next emit;
// - emit may be nested (a listener emits again): the inner delivery runs whole, then the outer goes on;
// - the signal may be destroyed during delivery: the delivery stops and no listener is called after;
// - an exception of a listener ends the delivery and goes on to the caller (emitGuarded catches per listener).
// Emit does not allocate. With a mutex (SharedSignal) any thread may connect, disconnect and emit;
// a delivery holds the mutex, so a listener disconnected by another thread is not called afterwards.
template <class Mutex, class... Args>
class BasicSignal {
public:
    using Fn = std::function<void(Args...)>;

    BasicSignal() : core_(std::make_shared<Core>()) {}
    ~BasicSignal() {
        core_->close();
        // Destroyed by one of its listeners: the delivery under way lets the core go when it ends.
        if (Core* core = core_.get(); core->depth > 0) core->self = std::move(core_);
    }
    BasicSignal(const BasicSignal&) = delete;
    BasicSignal& operator=(const BasicSignal&) = delete;

    // An empty function connects nothing: the token is already disconnected.
    Connection connect(Fn fn) {
        if (!fn) return {};
        std::lock_guard lock(core_->mutex);
        const uint64_t id = core_->nextId++;
        core_->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(fn), true}));
        ++core_->live;
        return Connection(std::weak_ptr<SignalCore>(core_), id);
    }

    void emit(Args... args) {
        each(false, [&](Fn& fn) { fn(args...); });
    }
    // Last connected first.
    void emitReverse(Args... args) {
        each(true, [&](Fn& fn) { fn(args...); });
    }
    // Each listener runs inside `guard(call)`, `call` being a callable without arguments, so the
    // caller may catch and log per listener.
    template <class Guard>
    void emitGuarded(Guard&& guard, Args... args) {
        each(false, [&](Fn& fn) {
            auto call = [&] { fn(args...); };
            guard(call);
        });
    }
    template <class Guard>
    void emitReverseGuarded(Guard&& guard, Args... args) {
        each(true, [&](Fn& fn) {
            auto call = [&] { fn(args...); };
            guard(call);
        });
    }

    void disconnectAll() {
        std::lock_guard lock(core_->mutex);
        core_->dropAll();
    }
    size_t size() const {
        std::lock_guard lock(core_->mutex);
        return core_->live;
    }
    bool empty() const { return size() == 0; }

private:
    struct Slot {
        uint64_t id;
        Fn fn;
        bool live;
    };
    struct Core final : SignalCore {
        mutable Mutex mutex;
        std::vector<std::unique_ptr<Slot>> slots;
        uint64_t nextId = 1;
        size_t live = 0;
        int depth = 0;  // deliveries under way
        bool dirty = false;
        bool closed = false;
        std::shared_ptr<Core> self;  // set when the signal dies during a delivery

        void disconnect(uint64_t id) override {
            std::unique_ptr<Slot> gone;  // dies after the lock, so its captures may touch the signal
            std::lock_guard lock(mutex);
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->id != id || !(*it)->live) continue;
                (*it)->live = false;
                --live;
                if (depth > 0) {
                    dirty = true;
                } else {
                    gone = std::move(*it);
                    slots.erase(it);
                }
                return;
            }
        }
        bool connected(uint64_t id) const override {
            std::lock_guard lock(mutex);
            for (const auto& s : slots)
                if (s->id == id) return s->live;
            return false;
        }
        void dropAll() {
            for (auto& s : slots) s->live = false;
            live = 0;
            if (depth > 0) {
                dirty = true;
            } else {
                auto gone = std::move(slots);
                slots.clear();
            }
        }
        void close() {
            std::lock_guard lock(mutex);
            closed = true;
            dropAll();
        }
        void compact() {
            if (depth > 0 || !dirty) return;
            dirty = false;
            std::vector<std::unique_ptr<Slot>> gone;
            auto keep = slots.begin();
            for (auto& s : slots) {
                if (s->live)
                    *keep++ = std::move(s);
                else
                    gone.push_back(std::move(s));
            }
            slots.erase(keep, slots.end());
        }
    };

    template <class Call>
    void each(bool reverse, Call&& call) {
        Core* core = core_.get();
        std::shared_ptr<Core> orphan;  // the core of a signal destroyed by a listener; freed last
        {
            std::lock_guard lock(core->mutex);
            if (core->slots.empty()) return;
            struct Depth {
                Core& c;
                std::shared_ptr<Core>& orphan;
                Depth(Core& core, std::shared_ptr<Core>& out) : c(core), orphan(out) { ++c.depth; }
                ~Depth() {
                    --c.depth;
                    c.compact();
                    if (c.depth == 0 && c.self) orphan = std::move(c.self);
                }
            } depth(*core, orphan);
            // Slots stay in place while a delivery runs; those connected meanwhile sit past `n`.
            const size_t n = core->slots.size();
            for (size_t k = 0; k < n && !core->closed; ++k) {
                Slot& slot = *core->slots[reverse ? n - 1 - k : k];
                if (slot.live) call(slot.fn);
            }
        }
    }

    std::shared_ptr<Core> core_;
};

template <class... Args>
using Signal = BasicSignal<NoLock, Args...>;
template <class... Args>
using SharedSignal = BasicSignal<std::recursive_mutex, Args...>;

}  // namespace engine
