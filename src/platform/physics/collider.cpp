#include "platform/physics/collider.h"

#include "platform/engine.h"

namespace dt {

Collider::~Collider()
{
    // Covers a collider destroyed while it still has its entry, so the world keeps no pointer to
    // it.
    if (entry_)
        physics_->removeCollider(*this);
}

void Collider::onEnable()
{
    physics_ = &physics();
    physics_->addCollider(*this);
}

void Collider::onDisable()
{
    if (entry_)
        physics_->removeCollider(*this);
}

void Collider::setShape(const ColliderShape& shape)
{
    shape_ = shape;
    if (entry_)
        physics_->rebuildCollider(*this);
}

void Collider::setTrigger(bool trigger)
{
    // An unchanged value costs no rebuild here, unlike in the other setters.
    if (trigger_ == trigger)
        return;
    trigger_ = trigger;
    if (entry_)
        physics_->rebuildCollider(*this);
}

void Collider::setCollisionMask(std::uint32_t mask)
{
    collisionMask_ = mask;
    if (entry_)
        physics_->rebuildCollider(*this);
}

void Collider::setFriction(float friction)
{
    friction_ = friction;
    if (entry_)
        physics_->rebuildCollider(*this);
}

void Collider::setBounciness(float bounciness)
{
    bounciness_ = bounciness;
    if (entry_)
        physics_->rebuildCollider(*this);
}

RigidBody* Collider::attachedRigidBody() const { return entry_ ? physics_->attachedBody(*this) : nullptr; }

} // namespace dt
