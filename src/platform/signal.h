#pragma once

#include "platform/tracked.h"

#include <functional>
#include <memory>
#include <vector>

namespace dt {

// An event a service raises on the main thread (ad SDKs, remote settings).
// Each owner holds at most one subscription (subscribing again replaces it, so
// a component enabled twice still hears an event once), and an owner that is
// gone hears nothing.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(const Args&...)>;

    void subscribe(const Tracked& owner, Handler handler)
    {
        for (auto& s : subscriptions_)
            if (s.owner == &owner && !s.alive.expired()) {
                s.handler = std::move(handler);
                return;
            }
        subscriptions_.push_back({&owner, owner.lifetimeToken(), std::move(handler)});
    }

    void raise(const Args&... args) const
    {
        // A handler may subscribe or raise again; work on a copy.
        const auto current = subscriptions_;
        for (const auto& s : current)
            if (!s.alive.expired())
                s.handler(args...);
    }

private:
    struct Subscription {
        const Tracked* owner;
        std::weak_ptr<const char> alive;
        Handler handler;
    };
    std::vector<Subscription> subscriptions_;
};

} // namespace dt
