#pragma once

#include "platform/component.h"
#include "platform/layers.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ref.h"
#include "platform/template.h"

#include <cstdint>
#include <optional>

namespace dt {

// A hand-held gun: the fire-rate timer and the fire flag. Its own shot is a ray
// from the centre of the view that shoves traffic cars; BulletFiring fires
// projectiles instead.
class Gun : public Component {
public:
    static void bindOperations(OperationTable& t);

    static constexpr float aimRange = 500.0f;
    static constexpr float muzzleTime = 0.2f;
    static constexpr float carPush = 200000.0f;

    // Seconds between shots, 0.01 to 2.
    float fireRate = 1.0f;
    // 1 to 10; not read (damage lives in the projectile and the enemy).
    int damage = 1;
    // Seconds since the last shot.
    float timer = 0.0f;
    Ref<SceneObject> firePoint;
    // Effect object, restarted by showing it on every shot.
    Ref<SceneObject> muzzleFlash;
    std::uint32_t shootinglayerMask = Layers::everything;
    // The fire button is held.
    bool fireNow = false;
    // Flashes where a shot lands (a HitSpark template); may be empty.
    TemplateRef hitSpark;

    virtual void FireGun();
    // Target of the delayed call after each shot; does nothing.
    void DeActivateMuzzle();

protected:
    void onFrame() override;

    // Muzzle effect plus the delayed call that follows it.
    void flashMuzzle();
    // The ray through the centre of the main camera's view; empty without a
    // camera or when it hits nothing.
    std::optional<RaycastHit> castAimRay() const;
};

} // namespace dt
