#pragma once

#include <memory>

namespace dt {

// Base of everything a weak reference can point at: scene objects and components.
// The token dies with the target, which is what turns references empty.
class Tracked {
public:
    Tracked() : token_(std::make_shared<char>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    std::weak_ptr<const char> lifetimeToken() const { return token_; }

protected:
    ~Tracked() = default;

private:
    std::shared_ptr<const char> token_;
};

} // namespace dt
