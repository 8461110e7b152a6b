#pragma once

#include "platform/component.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ref.h"
#include "platform/template.h"

#include <cstdint>

namespace dt {

// On every player projectile: applies its damage by the tag of what it strikes
// (rockets to cars, bikes and characters; bullets only to police) and removes
// itself where the table says so.
class MyBullet : public Component {
public:
    static void bindOperations(OperationTable& t);

    static constexpr float hitDamage = 100.0f;

    // Held, not used for any decision.
    RaycastHit hit;
    std::uint32_t mask = 0;
    Ref<SceneObject> rayPoint;
    // A rocket rather than a bullet.
    bool Rocket = false;
    // Spawned where a rocket strikes.
    TemplateRef Explosion;

    void DelayObjectHide();

protected:
    void onCollisionEnter(const Collision& collision) override;

private:
    void strikeRocket(SceneObject& other);
    void strikeBullet(SceneObject& other);
    void explode();
    // At once out of play, so a second contact in the same step finds nothing.
    void remove();
};

} // namespace dt
