#include "enemies/death_anim_play.h"

#include "enemies/cycle_ik.h"
#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace dt {

namespace {

constexpr int killingHit = 10;
constexpr float bodyRemovalDelay = 5.0f;

} // namespace

void DeathAnimPlay::bindOperations(OperationTable& t)
{
    t.add("PlayDeadAnim", &DeathAnimPlay::PlayDeadAnim);
    t.add("GiveCashReward", &DeathAnimPlay::GiveCashReward);
    t.add("MissionComplete", &DeathAnimPlay::MissionComplete);
}

void DeathAnimPlay::CountHit()
{
    if (fallen)
        return;
    ++GangsterHealth;
    if (SceneObject* effect = HitParticle.get()) {
        effect->setActive(false);
        effect->setActive(true);
    }
    // The count runs upward from its starting value: from 0 the tenth hit matches, from 7 the
    // third.
    if (GangsterHealth == killingHit)
        PlayDeadAnim();
}

void DeathAnimPlay::PlayDeadAnim()
{
    if (fallen)
        return;
    fallen = true;
    SceneObject& rider = object();
    rider.setParent(nullptr, true);
    world().destroy(*this);
    if (auto* body = rider.get<RigidBody>())
        body->setKinematic(true);
    if (auto* collider = rider.get<Collider>())
        collider->setTrigger(true);
    if (Animator* animator = _Animator.get())
        animator->setBool(param::CycleDeath, true);
    if (auto* ik = rider.getInChildren<Cycle_IK>(true))
        ik->setEnabled(false);
    if (Component* navigation = agent.get())
        navigation->setEnabled(false);
    if (auto* deathSound = rider.get<AudioSource>())
        deathSound->play();
    GiveCashReward();
    if (SceneObject* end = EndPoint.get())
        end->setActive(true);
    world().destroy(rider, bodyRemovalDelay);
}

void DeathAnimPlay::GiveCashReward()
{
    if (CashTemplate)
        instantiate(world(), *CashTemplate, Pose{transform().position(), CashTemplate->pose.rotation});
}

void DeathAnimPlay::MissionComplete()
{
    if (GameController* controller = GameController::Instance.get())
        controller->Scess();
}

} // namespace dt
