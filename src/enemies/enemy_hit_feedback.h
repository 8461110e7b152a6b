#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class BodyFlash;
class EnemyStates;
class SkeletonPoser;

// Makes an enemy's hits show: each lost bit of health flashes the body and
// shoves it back, and a health bar floats over the head while the enemy is
// in the fight (engaged and near the player, or lately hit).
class EnemyHitFeedback : public Component {
public:
    Ref<EnemyStates> states;
    Ref<BodyFlash> flash;
    Ref<SkeletonPoser> body;
    // The bar: `healthBar` turns to face the camera; `healthFill`, a child
    // of it `barWidth` wide at full health, shrinks toward its left end.
    Ref<SceneObject> healthBar;
    Ref<SceneObject> healthFill;
    float barWidth = 0.8f;
    // Within this many metres of the player an engaged enemy shows its bar.
    float fightDistance = 15.0f;
    // And for this long after a hit wherever it is.
    float barSeconds = 4.0f;
    float shove = 0.25f;

protected:
    void onStart() override;
    void onLateFrame() override;

private:
    bool inTheFight() const;
    void showBar(float health);

    // Looked up again only when lost: the search walks the whole scene.
    mutable Ref<SceneObject> player_;
    float lastHealth_ = 0.0f;
    float sinceHit_ = 1e9f;
};

} // namespace dt
