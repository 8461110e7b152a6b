#include "platform/component.h"

#include "platform/world.h"

namespace dt {

Transform& Component::transform() const { return object_->transform(); }

void Component::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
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
    if (!operation.empty())
        object_->world().cancelScheduled(*this, operation);
}

void Component::cancelInvokes() { object_->world().cancelScheduled(*this, {}); }

bool Component::isInvoking(std::string_view operation) const { return object_->world().isScheduled(*this, operation); }

void Component::startRoutine(Routine routine) { object_->world().startRoutine(*this, std::move(routine)); }

void Component::stopRoutines() { object_->world().stopRoutines(*this); }

} // namespace dt
