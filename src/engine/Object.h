#pragma once
#include <memory>
#include <string>

namespace engine {

// Base of scene objects and components: a liveness token that weak references watch.
class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    bool isDestroyed() const { return destroyRequested_ || !*alive_; }
    const std::shared_ptr<bool>& aliveToken() const { return alive_; }

protected:
    bool destroyRequested_ = false;

private:
    template <class T>
    friend class Weak;
    std::shared_ptr<bool> alive_;
};

// A reference that turns null once its object is gone (destroyed or being destroyed).
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) { reset(object); }  // NOLINT: implicit on purpose
    Weak(T& object) { reset(&object); }  // NOLINT
    void reset(T* object = nullptr) {
        ptr_ = object;
        token_ = object ? static_cast<const Object*>(object)->aliveToken() : nullptr;
    }
    // The token is the object's own (set together with the pointer; a moved-from reference has
    // none): alive, the object is destroyed only once a destroy was requested.
    T* get() const { return (token_ && *token_ && !static_cast<const Object*>(ptr_)->destroyRequested_) ? ptr_ : nullptr; }
    // True while the memory is still valid, even if a destroy was requested this frame.
    bool exists() const { return ptr_ && token_ && *token_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& other) const { return ptr_ == other.ptr_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> token_;
};

}  // namespace engine
