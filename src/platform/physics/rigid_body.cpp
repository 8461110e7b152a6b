#include "platform/physics/rigid_body.h"

#include "platform/engine.h"

#include <utility>

namespace dt {

RigidBody::~RigidBody()
{
    // The world's destructor nulls entry_, so a component that outlives the world makes no call
    // through a dangling physics_.
    if (entry_)
        physics_->dropBody(*this);
}

void RigidBody::onEnable()
{
    physics_ = &physics();
    physics_->addBody(*this);
}

void RigidBody::onDisable()
{
    // With the world already gone, the velocities stored last are left as they are.
    if (!entry_)
        return;
    // Kept so the body reads, and resumes, the same motion if it comes back.
    velocity_ = physics_->velocity(*this);
    angularVelocity_ = physics_->angularVelocity(*this);
    // Comes after both reads, which need the body still in the world.
    physics_->removeBody(*this);
}

// The settings setters end here, each applying the whole set again. Changing mass and drag through
// one setSettings call applies once, through their own setters twice.
void RigidBody::settingsChanged()
{
    if (entry_)
        physics_->applySettings(*this);
}

void RigidBody::setSettings(const BodySettings& settings)
{
    settings_ = settings;
    settingsChanged();
}

void RigidBody::setKinematic(bool kinematic)
{
    settings_.kinematic = kinematic;
    settingsChanged();
}

void RigidBody::setUseGravity(bool useGravity)
{
    settings_.useGravity = useGravity;
    settingsChanged();
}

void RigidBody::setCollisionDetection(CollisionDetection mode)
{
    settings_.collisionDetection = mode;
    settingsChanged();
}

void RigidBody::setCrowdAgent(bool agent)
{
    settings_.crowdAgent = agent;
    settingsChanged();
}

bool RigidBody::offBooks() const { return entry_ && physics_->offBooks(*this); }

glm::vec3 RigidBody::velocity() const { return entry_ ? physics_->velocity(*this) : velocity_; }

void RigidBody::setVelocity(glm::vec3 velocity)
{
    velocity_ = velocity;
    if (entry_)
        physics_->setVelocity(*this, velocity);
}

glm::vec3 RigidBody::angularVelocity() const { return entry_ ? physics_->angularVelocity(*this) : angularVelocity_; }

void RigidBody::setAngularVelocity(glm::vec3 velocity)
{
    angularVelocity_ = velocity;
    if (entry_)
        physics_->setAngularVelocity(*this, velocity);
}

void RigidBody::addForce(glm::vec3 force, ForceMode mode)
{
    if (entry_)
        physics_->addForce(*this, force, mode);
}

void RigidBody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode)
{
    if (entry_)
        physics_->addForceAtPosition(*this, force, worldPoint, mode);
}

bool RigidBody::sleeping() const { return entry_ && physics_->sleeping(*this); }

void RigidBody::wakeUp()
{
    if (entry_)
        physics_->wakeUp(*this);
}

} // namespace dt
