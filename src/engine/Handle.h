#pragma once

#include <memory>

namespace engine {

// A weak reference to an engine object (a GameObject or a Component). It reads as empty once the
// object has been destroyed, the way game code tests "destroyed or none".
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(std::weak_ptr<T> p) : ptr_(std::move(p)), raw_(ptr_.lock().get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr_(other.weak()), raw_(ptr_.lock().get()) {}

    // The object, or nullptr when it is gone or destroyed. Valid for the current frame.
    T* get() const {
        // Asked very often: while the reference has not expired the object is alive, so its
        // address is read without taking (and dropping) a share of it.
        if (!raw_ || ptr_.expired() || raw_->IsDestroyed()) return nullptr;
        return raw_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return ptr_; }

    template <class U>
    Handle<U> As() const {
        auto p = ptr_.lock();
        return Handle<U>(std::weak_ptr<U>(std::dynamic_pointer_cast<U>(p)));
    }

private:
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;  // the object's address while ptr_ has not expired
};

}  // namespace engine
