#pragma once

#include "content/people_content.h"
#include "platform/template.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>

namespace dt {

class BulletFiring;
class GunSwitch;
class Image;
class MeleeAttcks;
class SceneObject;
class ThirdPersonCamera;
class ThirdPersonController;
class UiRect;
struct AnimatorController;

// The player's body sits on this layer, named "Player", so aim rays pass it.
inline constexpr int playerLayer = 8;
// Only the legs are solid; the sensor child's trigger volume covers him whole.
inline constexpr float playerBodyRadius = 0.35f;
inline constexpr float playerLegHeight = 0.9f;
inline constexpr float playerSensorRadius = 0.6f;
inline constexpr float playerSensorHeight = 2.0f;
inline constexpr int playerLookCount = 5;

// The blueprints the player's side copies during play. Copies are named after
// the template with "(Clone)".
struct PlayerTemplates {
    TemplateRef bullet; // "Bullet": tag "Bullet", MyBullet, removes itself after 3 s
    TemplateRef explosion; // "Explosion": removes itself after 2 s
    TemplateRef rocket; // "Rocket": MyBullet with Rocket set and `explosion`
    TemplateRef shell; // "BulletShell": a small body, removes itself after 3 s
    TemplateRef coin; // "Coin": tag "Coin", a trigger
    TemplateRef cash; // "Cash": tag "Cash", a trigger
    TemplateRef bonus; // "Bonus": tag "Bonus", a trigger
    TemplateRef coinAnim; // "CoinAnim": an on-screen coin, gone after 1 s
    TemplateRef cashAnim; // "CashAnim": an on-screen note, gone after 1 s
    TemplateRef hitSpark; // "HitSpark": a flash where a blow or bullet lands, gone in a moment
};

PlayerTemplates makePlayerTemplates();

// Stances ("Pistol", "Rifle", "Rpg", "Aiming", "Combat"), the six attacks
// "Punch1".."Kick3" whose events switch the hit boxes, "Hit1" / "Hit2", "Die",
// the recoils "PistolShoot" / "RifleShoot" / "RpgShoot" and the phone pose
// ("TakingCall" or "PickCall", and "UsePhone" for dialling) on an upper-body
// layer; "InputMagnitude" and "FightIndex".
std::shared_ptr<const AnimatorController> playerAnimatorController();

// The health bar shared by every character and its car and bike copies.
struct PlayerHealthBars {
    Image* health = nullptr; // "HealthFillBar" on the on-foot HUD
    Image* carHealth = nullptr; // "CarHealthBar"
    Image* bikeHealth = nullptr; // "BikeHealthBar"
    Image* healthTrail = nullptr; // "HealthTrail": behind the on-foot bar, following its losses
    UiRect* damageCue = nullptr; // "DamageCue": hidden until a hit, then toward the attacker
};

PlayerHealthBars buildPlayerHealthBars(SceneObject& hud, SceneObject& carHud, SceneObject& bikeHud);

// The follow camera on the scene's player camera object, and the aim point
// "dummyTarget" straight ahead of its view.
struct PlayerView {
    ThirdPersonCamera* camera = nullptr;
    SceneObject* aimTarget = nullptr;
};

PlayerView buildPlayerView(SceneObject& playerCamera);

struct PlayerCharacterSetup {
    int look = 0; // 0..4, which of the playable characters (playerOutfit)
    PlayerView view;
    // The canvas that takes this character's on-screen controls.
    SceneObject* controls = nullptr;
    PlayerHealthBars bars;
    const PlayerTemplates* templates = nullptr;
    // The officer copied for a police squad.
    TemplateRef police;
};

struct PlayerCharacter {
    // "Player Senor": the animated body with the animator, GunSwitch and
    // MeleeAttcks, whose trigger volume takes punches, bullets and pickups.
    SceneObject* body = nullptr;
    GunSwitch* weapons = nullptr;
    MeleeAttcks* melee = nullptr;
    ThirdPersonController* movement = nullptr;
    std::array<BulletFiring*, 3> guns{}; // "Pistol", "Rifle", "RocketLauncher"
    SceneObject* controls = nullptr; // "MeleeControls", shown when the character starts
    Humanoid figure; // the body the animator poses; the guns are in its right hand
};

// Turns `player` (tagged "Player") into a playable character: a humanoid on a capsule body,
// movement and input, "Player Senor" with its four "HitBox" fists and feet,
// the three guns and the phone in its hand, effects, sounds and its buttons.
PlayerCharacter buildPlayerCharacter(SceneObject& player, const PlayerCharacterSetup& setup);

// Mission points the player walks into: "TaskPoint" (tag "TaskPoint") and
// "CompletePoint" (tag "CompletePoint"), trigger columns.
SceneObject& buildTaskPoint(World& world, const glm::vec3& position, SceneObject* parent = nullptr);
SceneObject& buildCompletePoint(World& world, const glm::vec3& position, SceneObject* parent = nullptr);

} // namespace dt
