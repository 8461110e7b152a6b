#include "platform/component.h"

#include "platform/engine.h"
#include "platform/world.h"

#include <stdexcept>

namespace dt {

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const
{
    if (!object_)
        throw std::logic_error("a component reaches its world only once it is on an object");
    return object_->world();
}

Engine& Component::engine() const { return world().engine(); }
Clock& Component::gameClock() const { return engine().clock(); }
SceneTable& Component::scenes() const { return engine().scenes(); }
Log& Component::debugLog() const { return engine().log(); }
Random& Component::rng() const { return engine().random(); }
Application& Component::app() const { return engine().application(); }
PreferenceStore& Component::prefs() const { return engine().preferences(); }
PhysicsWorld& Component::physics() const { return engine().physics(); }
Input& Component::input() const { return engine().input(); }
Screen& Component::screen() const { return engine().screen(); }
PointerRouter& Component::pointers() const { return engine().pointers(); }

void Component::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    // Stored before the world is told, so activeAndEnabled already reflects the new state during
    // that call.
    enabled_ = enabled;
    object_->world().onEnabledChanged(*this);
}

bool Component::activeAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::invoke(std::string_view operation, float seconds)
{
    object_->world().schedule(*this, operation, seconds);
}

void Component::cancelInvoke(std::string_view operation)
{
    // An empty name passed on would cancel every call of this component, as cancelInvokes does on
    // purpose.
    if (!operation.empty())
        object_->world().cancelScheduled(*this, operation);
}

void Component::cancelInvokes() { object_->world().cancelScheduled(*this, {}); }

bool Component::isInvoking(std::string_view operation) const { return object_->world().isScheduled(*this, operation); }

void Component::startRoutine(Routine routine) { object_->world().startRoutine(*this, std::move(routine)); }

void Component::stopRoutines() { object_->world().stopRoutines(*this); }

} // namespace dt
