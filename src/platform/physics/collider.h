#pragma once

#include "platform/component.h"
#include "platform/layers.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/physics_world.h"

#include <cstdint>

namespace dt {

class RigidBody;

// A collision shape on its object. Under a rigid body (on the same object or
// an ancestor, the nearest one) it is part of that body; otherwise it is
// static: immovable by physics, but it follows its object when code moves it.
// A trigger collides with nothing and reports overlaps instead.
//
// A collider is on its object's layer (read each step) and meets only the
// layers in its collision mask; two colliders touch, or report an overlap,
// only when each one's mask admits the other's layer. A body's solid
// colliders meet the world as one: on all their layers, with all their masks.
//
// The object's scale is read when the collider joins the world or its shape
// is set. Re-parenting is picked up at the next step: the collider joins the
// body now above it, or becomes static. Changing body that way, or because
// its body left, counts as leaving and joining again: no exit callbacks, and
// enter again where it still overlaps.
class Collider : public Component {
public:
    explicit Collider(ColliderShape shape = {}) : shape_(shape) {}
    ~Collider() override;

    const ColliderShape& shape() const { return shape_; }
    void setShape(const ColliderShape& shape);

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);

    std::uint32_t collisionMask() const { return collisionMask_; }
    void setCollisionMask(std::uint32_t mask);

    // How a static collider grips and springs back; a body's colliders take
    // the body's friction and bounciness. Two surfaces' frictions multiply
    // (0.5 on 0.5 slides like 0.25); the bouncier of two decides.
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    // The body this collider moves with; null when static or not in the world.
    RigidBody* attachedRigidBody() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    ColliderShape shape_;
    bool trigger_ = false;
    std::uint32_t collisionMask_ = Layers::everything;
    float friction_ = 0.5f;
    float bounciness_ = 0.0f;
    PhysicsWorld* physics_ = nullptr;
    PhysicsWorld::ColliderEntry* entry_ = nullptr;
};

} // namespace dt
