#pragma once

#include "platform/template.h"

#include <glm/glm.hpp>

#include <memory>

namespace dt {

class SceneObject;
class ShooterPlayer;
struct AnimatorController;
struct EnemyTemplates;

// The blueprints of the shooter-kit district. Copies are named after the
// template with "(Clone)".
struct KitTemplates {
    TemplateRef bullet; // "KitBullet": the mission bullet-hit step on impact
    TemplateRef grenade; // "KitGrenade": goes off after 2 s
    TemplateRef blast; // "KitBlast": the flash of a grenade, gone after 1 s
    TemplateRef zombie; // "Zombie": 25 per fist, drops cash
    TemplateRef enemy; // "KitEnemy": tag "Enemy", fists
    TemplateRef police; // "KitPolice": tag "PoliceMan", removed 50 units behind the player
};

// `cash` is what floored zombies drop.
KitTemplates makeKitTemplates(const EnemyTemplates& enemies);

// "Forward", "Strafe"; "Aiming", "Throw", "Hit", "IdleState", "Punch1", "Punch2",
// "Kick1", "Kick2", "BombPlating"; the trigger "Death". States "Idle", "Move",
// the four attacks (whose events switch the fist), "Hit" and "Death".
std::shared_ptr<const AnimatorController> kitPlayerAnimatorController();
// "Speed", "Punch", "Dead"; states "Idle", "Walk", "Punch" (fist events), "Hit", "Death".
std::shared_ptr<const AnimatorController> kitFighterAnimatorController();

// "KitPlayer" (tag "Player", on the player layer) at `position`: the kit
// player with the game's fists, its gun "KitGun", the fist "FistHitBox" and
// the hidden "DeathCamera" above it.
ShooterPlayer& buildKitPlayer(World& world, const KitTemplates& templates, glm::vec3 position);

// "Informer" (tag "Informer"): a body that flinches when shot.
SceneObject& buildInformer(World& world, glm::vec3 position, SceneObject* parent);

} // namespace dt
