#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <functional>
#include <utility>
#include <vector>

namespace dt {

// A kit event: listeners are components, so a listener that is destroyed
// simply stops hearing it.
template <class... Args>
class KitSignal {
public:
    void listen(Component& owner, std::function<void(Args...)> handler)
    {
        listeners_.push_back({Ref<Component>(owner), std::move(handler)});
    }

    void raise(Args... args)
    {
        // A handler may add listeners; walk a copy.
        auto listeners = listeners_;
        for (const Listener& l : listeners)
            if (l.owner)
                l.handler(args...);
        std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    }

private:
    struct Listener {
        Ref<Component> owner;
        std::function<void(Args...)> handler;
    };
    std::vector<Listener> listeners_;
};

} // namespace dt
