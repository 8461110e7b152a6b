#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/template.h"

#include <glm/glm.hpp>

#include <vector>

namespace dt {

class Animator;
class AudioSource;
class Collider;
class KitGun;

// The kit's on-foot player: walks where its movement inputs point (relative to
// the main camera), aims and fires its gun, throws grenades and has 0 to 100
// hit points. It moves like a character controller: by code, stopped by
// solid colliders ahead, never pushed. Its animator offers "Forward" and
// "Strafe" (floats, exactly 0 while standing), "Aiming" and "Throw" (bools)
// and the trigger "Death".
class KitPlayer : public Component {
public:
    static void bindOperations(OperationTable& t);

    static constexpr int maxHitPoints = 100;

    int hitPoints = maxHitPoints;
    // The collider it moves with; switched off at death.
    Ref<Collider> characterCollider;
    // Found on the object when empty.
    Ref<Animator> animator;
    Ref<AudioSource> hitSound;
    Ref<AudioSource> deathSound;
    Ref<KitGun> gun;
    TemplateRef grenade;
    // Where a thrown grenade leaves the hand.
    Ref<SceneObject> throwPoint;
    float throwSpeed = 11.0f;
    // The fist and foot colliders an attack animation switches on.
    std::vector<Ref<SceneObject>> hitBoxes;
    float walkSpeed = 2.5f;
    float runSpeed = 5.5f;
    // Degrees per second.
    float turnSpeed = 540.0f;
    float bodyRadius = 0.35f;
    // Set by a vehicle package while the player drives.
    bool driving = false;

    // The movement inputs, in the rig's own frame: vertical runs across the
    // view (positive to the right), horizontal along it (positive toward the
    // camera). Kept until set again.
    float verticalInput = 0.0f;
    float horizontalInput = 0.0f;
    bool running = false;

    bool alive() const { return alive_; }
    bool aiming() const { return aiming_; }
    bool throwingGrenade() const { return throwing_; }

    // Kept within 0 and maxHitPoints; raises the hub's PlayerHpChanged and
    // runs the death step at 0.
    void changeHitPoints(int delta);
    // The death step; does nothing once the player is dead.
    virtual void Die();

    void StartAiming();
    void StopAiming();
    void ToggleAiming();
    void FireDown();
    void FireUp();
    // Starts a throw; the grenade leaves the hand at ReleaseGrenade.
    void ThrowGrenade();
    void ReleaseGrenade();
    void EnableHitBoxes();
    void DisableHitBoxes();

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    // The throw ends with the grenade still in the hand.
    void finishThrow();
    glm::vec3 wantedDirection() const;
    void walk(const glm::vec3& direction, float seconds);
    void writeAnimator(const glm::vec3& direction);

    bool alive_ = true;
    bool aiming_ = false;
    bool throwing_ = false;
};

} // namespace dt
