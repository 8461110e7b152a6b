#include "platform/kit/kit_player.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_refs.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/kit/kit_event_hub.h"
#include "platform/kit/kit_gun.h"
#include "platform/kit/kit_motion.h"
#include "platform/layers.h"
#include "platform/object_refs.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

#include <algorithm>

namespace dt {

namespace {

constexpr float throwSeconds = 0.5f;
constexpr float chestHeight = 1.0f;

// Drops the height and scales to unit length; a vector that is almost vertical gives zero instead
// of dividing by almost nothing.
glm::vec3 level(glm::vec3 v)
{
    v.y = 0.0f;
    float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

} // namespace

void KitPlayer::bindOperations(OperationTable& t)
{
    t.add("Die", &KitPlayer::Die);
    t.add("StartAiming", &KitPlayer::StartAiming);
    t.add("StopAiming", &KitPlayer::StopAiming);
    t.add("ToggleAiming", &KitPlayer::ToggleAiming);
    t.add("FireDown", &KitPlayer::FireDown);
    t.add("FireUp", &KitPlayer::FireUp);
    t.add("ThrowGrenade", &KitPlayer::ThrowGrenade);
    t.add("ReleaseGrenade", &KitPlayer::ReleaseGrenade);
    t.add("EnableHitBoxes", &KitPlayer::EnableHitBoxes);
    t.add("DisableHitBoxes", &KitPlayer::DisableHitBoxes);
}

void KitPlayer::onCreate()
{
    if (!animator)
        animator = get<Animator>();
}

void KitPlayer::onStart()
{
    if (KitEventHub* hub = KitEventHub::Instance.get())
        hub->GrenadeFinish.subscribe(*this, [this] { finishThrow(); });
}

void KitPlayer::finishThrow()
{
    // Reached from the hub's GrenadeFinish as well as from ReleaseGrenade. In the first case the
    // delayed release is still pending, and cancelling it ends the throw without making a grenade.
    throwing_ = false;
    cancelInvoke("ReleaseGrenade");
    if (Animator* a = animator.get())
        a->setBool("Throw", false);
}

void KitPlayer::changeHitPoints(int delta)
{
    hitPoints = std::clamp(hitPoints + delta, 0, maxHitPoints);
    if (KitEventHub* hub = KitEventHub::Instance.get())
        hub->PlayerHpChanged.raise(hitPoints);
    // Comes after the signal, so listeners hear of 0 hit points before PlayerDied. Die ignores
    // repeated calls, so further damage at 0 is harmless.
    if (hitPoints == 0)
        Die();
}

void KitPlayer::Die()
{
    if (!alive_)
        return;
    // Cleared before any signal goes out, so a listener that calls Die, StartAiming or FireDown in
    // response gets an early return.
    alive_ = false;
    if (Collider* c = characterCollider.get())
        c->setEnabled(false);
    Animator* a = animator.get();
    if (a && !driving)
        a->setTrigger("Death");
    if (a)
        a->setBool("Aiming", false);
    // The subscription made in onStart answers this with finishThrow, which cancels the pending
    // release.
    if (throwing_)
        if (KitEventHub* hub = KitEventHub::Instance.get())
            hub->GrenadeFinish.raise();
    if (aiming_)
        StopAiming();
    FireUp();
    if (KitEventHub* hub = KitEventHub::Instance.get())
        hub->PlayerDied.raise();
    play(deathSound);
}

void KitPlayer::StartAiming()
{
    if (!alive_)
        return;
    aiming_ = true;
    if (Animator* a = animator.get())
        a->setBool("Aiming", true);
}

void KitPlayer::StopAiming()
{
    aiming_ = false;
    // The trigger goes up with the aim; left held, it would make the gun fire as soon as aiming
    // starts again.
    FireUp();
    if (Animator* a = animator.get())
        a->setBool("Aiming", false);
}

void KitPlayer::ToggleAiming()
{
    if (aiming_)
        StopAiming();
    else
        StartAiming();
}

void KitPlayer::FireDown()
{
    // Pressing fire raises the gun first.
    if (!alive_)
        return;
    if (!aiming_)
        StartAiming();
    if (KitGun* g = gun.get())
        g->triggerHeld = true;
}

void KitPlayer::FireUp()
{
    if (KitGun* g = gun.get())
        g->triggerHeld = false;
}

void KitPlayer::ThrowGrenade()
{
    if (!alive_ || throwing_ || !grenade)
        return;
    throwing_ = true;
    if (Animator* a = animator.get())
        a->setBool("Throw", true);
    // Must be the same name that finishThrow cancels.
    invoke("ReleaseGrenade", throwSeconds);
}

void KitPlayer::ReleaseGrenade()
{
    if (!throwing_)
        return;
    finishThrow();
    if (!grenade)
        return;
    const SceneObject* hand = throwPoint.get();
    const glm::vec3 from = hand ? hand->transform().position() : transform().position() + glm::vec3(0, 1.6f, 0);
    SceneObject& thrown = instantiate(world(), *grenade, Pose{from, transform().rotation()});
    if (auto* body = thrown.getInChildren<RigidBody>())
        body->setVelocity((transform().forward() + glm::vec3(0, 0.5f, 0)) * throwSpeed);
}

void KitPlayer::EnableHitBoxes() { setAllActive(hitBoxes, true); }

void KitPlayer::DisableHitBoxes() { setAllActive(hitBoxes, false); }

void KitPlayer::onFrame()
{
    const float seconds = gameClock().deltaTime();
    const glm::vec3 direction = alive_ ? wantedDirection() : glm::vec3(0.0f);
    walk(direction, seconds);
    glm::vec3 facing = direction;
    if (aiming_)
        if (const Camera* view = Camera::main(screen()))
            facing = level(view->transform().forward());
    transform().setRotation(turnToward(transform().rotation(), facing, turnSpeed * seconds));
    writeAnimator(direction);
}

glm::vec3 KitPlayer::wantedDirection() const
{
    glm::vec2 input{verticalInput, -horizontalInput};
    const float magnitude = std::min(glm::length(input), 1.0f);
    if (magnitude < 1e-4f)
        return glm::vec3(0.0f);
    glm::vec3 forward{0, 0, 1};
    glm::vec3 right{1, 0, 0};
    if (const Camera* view = Camera::main(screen())) {
        forward = level(view->transform().forward());
        right = level(view->transform().right());
    }
    glm::vec3 direction = level(right * input.x + forward * input.y);
    return direction * magnitude;
}

void KitPlayer::walk(const glm::vec3& direction, float seconds)
{
    const float length = glm::length(direction);
    if (length < 1e-4f)
        return;
    const float distance = (running ? runSpeed : walkSpeed) * length * seconds;
    const glm::vec3 unit = direction / length;
    // Looks ahead from chest height over the step plus the body's radius, so he stops with his
    // side and not his centre at a wall. A solid hit drops the whole step; there is no sliding
    // along it.
    const Ray ahead{transform().position() + glm::vec3(0, chestHeight, 0), unit};
    // His own layer is left out, or the ray could meet his own colliders.
    const std::uint32_t others = ~Layers::mask(object().layer());
    if (auto hit = physics().raycast(ahead, distance + bodyRadius, others); hit && !hit->collider->isTrigger())
        return;
    transform().setPosition(transform().position() + unit * distance);
}

void KitPlayer::writeAnimator(const glm::vec3& direction)
{
    Animator* a = animator.get();
    if (!a)
        return;
    // Full stick straight ahead writes a "Forward" of 0.5 when walking and 1 when running.
    const float speed = running ? 1.0f : 0.5f;
    a->setFloat("Forward", glm::dot(direction, transform().forward()) * speed);
    a->setFloat("Strafe", glm::dot(direction, transform().right()) * speed);
}

} // namespace dt
