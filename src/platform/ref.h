#pragma once

#include "platform/tracked.h"

#include <cassert>
#include <concepts>
#include <cstddef>
#include <memory>

namespace dt {

// A weak reference to a scene object or a component. It reads as empty once the
// target is destroyed, so game code checks it and does nothing when it is empty;
// reaching through an empty one is a fault, caught in debug builds.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target)
    {
        if (target)
            token_ = target->lifetimeToken();
    }
    Ref(T& target) : Ref(&target) {}
    // An interface of a tracked object: empty once `owner` is destroyed.
    Ref(T& target, const Tracked& owner) : target_(&target), token_(owner.lifetimeToken()) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* checked() const
    {
        T* target = get();
        assert(target && "reached through an empty Ref");
        return target;
    }

    T* target_ = nullptr;
    std::weak_ptr<const char> token_;
};

} // namespace dt
