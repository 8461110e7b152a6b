#pragma once

#include "game/vocabulary.h"
#include "platform/component.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace dt {

class BodyFlash;
class Image;
class MeleeAttcks;
class SkeletonPoser;
class ThirdPersonCamera;
class UiRect;

// Makes the player's hits show. It watches the health bar's fill; each drop
// flashes the body and shoves it, jolts the camera, flashes the bar, lets a
// pale trail behind the bar follow it down a moment later, and turns an
// arrow round the middle of the screen toward where the blow came from (the
// nearest attacker when that is not known).
class PlayerHitFeedback : public Component {
public:
    Ref<Image> healthBar;
    Ref<Image> healthTrail;
    Ref<BodyFlash> flash;
    Ref<SkeletonPoser> body;
    Ref<ThirdPersonCamera> camera;
    // Knows where each blow came from.
    Ref<MeleeAttcks> melee;
    // An interface arrow (an Image) round the screen's middle.
    Ref<UiRect> damageCue;
    float cueRadius = 200.0f;
    float cueSize = 90.0f;
    float cueSeconds = 1.0f;
    // Attackers are looked for among these tags, this near.
    std::vector<std::string> attackerTags{tag::Enemy, tag::Police, tag::Pedestrains};
    float attackerReach = 40.0f;
    float trailDelay = 0.4f;
    float trailSpeed = 0.6f; // of the full bar per second
    float shakeMetres = 0.12f;
    float shakeSeconds = 0.25f;

    // Where the cue points, as a unit vector on the screen (up is ahead);
    // zero when it is not shown.
    glm::vec2 cueDirection() const { return cueLeft_ > 0.0f ? cueDirection_ : glm::vec2(0.0f); }

protected:
    void onEnable() override;
    void onLateFrame() override;
    void onDisable() override;

private:
    void hit();
    const SceneObject* nearestAttacker() const;
    void pointCue(const glm::vec3& from);
    void fadeCue(float seconds);
    void followTrail(float fill, float seconds);
    void flashBar(float seconds);

    float lastFill_ = -1.0f; // below 0 until the bar is first read
    float sinceHit_ = 1e9f;
    float cueLeft_ = 0.0f;
    glm::vec2 cueDirection_{0.0f};
    glm::vec4 barColour_{1.0f};
    float barFlashLeft_ = 0.0f;
};

} // namespace dt
