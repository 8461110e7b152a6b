#pragma once

#include "platform/template.h"

#include <memory>

namespace dt {

class Cycle_IK;
class EnemyStates;
struct Humanoid;
class DeathAnimPlay;
class EnemyStates;
class SceneObject;
struct AnimatorController;

// The blueprints of enemies, their remains and their loot. Copies are named
// after the template with "(Clone)".
struct EnemyTemplates {
    TemplateRef cash; // "Cash": tag "Cash", removes itself after cashLifetime
    TemplateRef enemyBullet; // "EnemyBullet": tag "EnemyBullet", removes itself after 3 s
    TemplateRef gangsterDeadBody; // "GangsterDeadBody"
    TemplateRef gangsterBurnedBody; // "GangsterBurnedBody"
    TemplateRef policeDeadBody; // "PoliceDeadBody"
    TemplateRef policeBurnedBody; // "PoliceBurnedBody"
    TemplateRef gangsterFighter; // "GangsterFighter": tag "Enemy", fists and kicks
    TemplateRef gangsterGunman; // "GangsterGunman": tag "Enemy", pistol
    TemplateRef policeOfficer; // "PoliceOfficer": tag "Police", pistol
};

inline constexpr float cashLifetime = 20.0f;
inline constexpr float gangsterShootingDistance = 8.0f;
inline constexpr float policeShootingDistance = 10.0f;

EnemyTemplates makeEnemyTemplates();

// The fist and foot colliders ("C_HitBox") the attack animations switch on,
// registered with `states`.
void addFightingLimbs(SceneObject& root, EnemyStates& states);

// Speed, canMove, FightIdle, FightIndex, Shoot; states Idle, Run, FightIdle,
// Punch and Kick (switching the fist and leg colliders), Shooting, Hit1, Hit2, FLANK_Y.
std::shared_ptr<const AnimatorController> enemyAnimatorController();
// CycleDeath; states Ride (with the IK pass) and CycleDeath.
std::shared_ptr<const AnimatorController> cyclistAnimatorController();

// What makes hits on `root`'s figure show: EnemyHitFeedback with a flash, a
// shove and a "HealthBar" over the head (hidden until a fight). For anyone
// with EnemyStates, pedestrians too.
void buildEnemyHitFeedback(SceneObject& root, EnemyStates& states, const Humanoid& figure);

// The mission's end marker: "EndPoint", tag "CompletePoint", a trigger, hidden
// until a cyclist gangster dies.
SceneObject& buildEndPoint(World& world, const glm::vec3& position, SceneObject* parent = nullptr);

struct CyclistGangster {
    SceneObject* bicycle = nullptr; // "Bicycle"
    SceneObject* rider = nullptr; // "CyclistGangster": tag "Gangster"
    DeathAnimPlay* death = nullptr;
    Cycle_IK* ik = nullptr;
};

// A gangster riding a bicycle at `pose`, his hands and feet pinned to the
// grips and pedals; the tenth bullet hit drops `templates.cash` and shows `endPoint`.
CyclistGangster buildCyclistGangster(const EnemyTemplates& templates, SceneObject& endPoint, const Pose& pose,
                                     SceneObject* parent = nullptr);

} // namespace dt
