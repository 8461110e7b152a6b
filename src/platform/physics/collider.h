#pragma once

#include "platform/component.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/physics_world.h"

namespace dt {

class RigidBody;

// A collision shape on its object. Under a rigid body (on the same object or
// an ancestor, the nearest one) it is part of that body; otherwise it is
// static: immovable by physics, but it follows its object when code moves it.
// A trigger collides with nothing and reports overlaps instead.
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

    // The body this collider moves with; null when static or not in the world.
    RigidBody* attachedRigidBody() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    ColliderShape shape_;
    bool trigger_ = false;
    PhysicsWorld* physics_ = nullptr;
    PhysicsWorld::ColliderEntry* entry_ = nullptr;
};

} // namespace dt
