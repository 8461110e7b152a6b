#include "platform/kit/kit_fighter.h"

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/kit/kit_motion.h"
#include "platform/kit/kit_player.h"
#include "platform/object_refs.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

#include <algorithm>

namespace dt {

namespace {

// Leaving reach takes a little more distance than entering it, so a fighter
// at the edge does not flicker between chasing and punching.
constexpr float reachSlack = 1.3f;
// Centre to centre: two bodies and a raised fist between them.
constexpr float personalSpace = 0.85f;
constexpr float stepBackSpeed = 1.5f;

} // namespace

void KitFighter::bindOperations(OperationTable& t)
{
    t.add("FistOn", &KitFighter::FistOn);
    t.add("FistOff", &KitFighter::FistOff);
}

void KitFighter::onCreate()
{
    if (!animator)
        animator = get<Animator>();
}

void KitFighter::changeHitPoints(int delta)
{
    // With 10 points left, a delta of -25 gives 0. The signal is raised even when clamping leaves
    // the value as it was.
    hitPoints = std::clamp(hitPoints + delta, 0, maxHitPoints);
    hitPointsChanged.raise(hitPoints);
}

void KitFighter::receiveHit(const KitHit& hit)
{
    if (dead())
        return;
    changeHitPoints(-hit.damage);
    playBlood();
    if (hitPoints <= 0) {
        enterDeath();
        return;
    }
    // A flinch cuts the punch short, so the flag and the fist are cleared here and not left to the
    // animation's own FistOff event.
    setPunching(false);
    state_ = KitFighterState::Hit;
    hitLeft_ = hitSeconds;
    if (Animator* a = animator.get())
        a->play("Hit");
}

void KitFighter::enterDeath()
{
    if (dead())
        return;
    // Set before the rest, because FistOn checks dead(): a late punch event can then no longer
    // show the fist.
    state_ = KitFighterState::Death;
    setPunching(false);
    if (Animator* a = animator.get()) {
        a->setFloat("Speed", 0.0f);
        a->setBool("Dead", true);
    }
    if (auto* body = get<RigidBody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setKinematic(true);
    }
    // A body on the ground takes no more blows and blocks nobody.
    for (Collider* c : object().getAll<Collider>())
        c->setEnabled(false);
    world().destroy(object(), corpseSeconds);
}

void KitFighter::playBlood()
{
    // Hiding first makes an effect that is still showing start over, since KitEffect resets its
    // timer when enabled.
    if (SceneObject* effect = bloodEffect.get()) {
        effect->setActive(false);
        effect->setActive(true);
    }
}

void KitFighter::FistOn()
{
    if (SceneObject* f = fist.get(); f && !dead())
        f->setActive(true);
}

void KitFighter::FistOff() { setActive(fist, false); }

void KitFighter::onFrame()
{
    if (dead())
        return;
    think(livePlayer());
}

KitPlayer* KitFighter::livePlayer() const
{
    for (SceneObject* o : world().findAllWithTag("Player"))
        if (auto* p = o->get<KitPlayer>(); p && p->alive())
            return p;
    return nullptr;
}

void KitFighter::think(const KitPlayer* player)
{
    const float seconds = gameClock().deltaTime();
    if (state_ == KitFighterState::Hit) {
        // A staggering fighter goes where the blow pushed it.
        hitLeft_ -= seconds;
        if (hitLeft_ > 0.0f)
            return;
        state_ = KitFighterState::Idle;
    }
    if (!player) {
        state_ = KitFighterState::Idle;
        setPunching(false);
        move(transform().position(), 0.0f);
        return;
    }
    const glm::vec3 target = player->transform().position();
    glm::vec3 gap = target - transform().position();
    gap.y = 0.0f;
    const float distance = glm::length(gap);
    switch (state_) {
    case KitFighterState::Idle:
        if (distance <= sightRange)
            state_ = KitFighterState::Chase;
        break;
    case KitFighterState::Chase:
        if (distance <= attackRange)
            state_ = KitFighterState::Attack;
        else if (distance > sightRange * reachSlack)
            state_ = KitFighterState::Idle;
        break;
    case KitFighterState::Attack:
        if (distance > attackRange * reachSlack)
            state_ = KitFighterState::Chase;
        break;
    default:
        break;
    }
    setPunching(state_ == KitFighterState::Attack);
    move(target, state_ == KitFighterState::Chase ? moveSpeed : 0.0f);
    // Closer than two bodies allow, it steps back, still facing the player:
    // nobody stands inside anybody.
    if (auto* body = get<RigidBody>(); body && !body->isKinematic() && distance < personalSpace && distance > 1e-4f) {
        const glm::vec3 away = -gap / distance * stepBackSpeed;
        body->setVelocity({away.x, body->velocity().y, away.z});
    }
}

void KitFighter::move(const glm::vec3& toward, float speed)
{
    glm::vec3 gap = toward - transform().position();
    gap.y = 0.0f;
    const float distance = glm::length(gap);
    // Standing on the goal gives a zero direction instead of a division by zero.
    glm::vec3 direction = distance > 1e-4f ? gap / distance : glm::vec3(0.0f);
    transform().setRotation(turnToward(transform().rotation(), direction, turnSpeed * gameClock().deltaTime()));
    if (auto* body = get<RigidBody>(); body && !body->isKinematic()) {
        const glm::vec3 v = body->velocity();
        // The vertical velocity is passed through, so falling is not cancelled by walking.
        body->setVelocity({direction.x * speed, v.y, direction.z * speed});
    }
    if (Animator* a = animator.get())
        a->setFloat("Speed", speed);
}

void KitFighter::setPunching(bool punching)
{
    Animator* a = animator.get();
    // Compared with the animator's own flag, so only a real change is written and FistOff runs
    // once per stop.
    if (!a || a->getBool("Punch") == punching)
        return;
    a->setBool("Punch", punching);
    if (!punching)
        FistOff();
}

} // namespace dt
