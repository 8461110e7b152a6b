#pragma once

#include "platform/component.h"
#include "platform/kit/kit_hit.h"
#include "platform/ref.h"
#include "platform/signal.h"

namespace dt {

class Animator;
class KitPlayer;

enum class KitFighterState { Idle, Chase, Attack, Hit, Death };

// The kit's fighting character, the ground of its human enemy and its zombie:
// idles until the kit player comes within sight, chases him, punches while he
// is within reach, flinches when struck and dies at 0 hit points. Its animator
// offers "Speed" (float), "Punch" and "Dead" (bools) and the states "Punch"
// (whose events call FistOn / FistOff), "Hit" and "Death".
class KitFighter : public Component {
public:
    static void bindOperations(OperationTable& t);

    int hitPoints = 100;
    int maxHitPoints = 100;
    float sightRange = 20.0f;
    float attackRange = 1.4f;
    float moveSpeed = 2.5f;
    // Degrees per second.
    float turnSpeed = 360.0f;
    float hitSeconds = 0.5f;
    // How long the body lies before it is removed.
    float corpseSeconds = 6.0f;
    // Found on the object when empty.
    Ref<Animator> animator;
    // The "C_HitBox" collider shown while a punch lands.
    Ref<SceneObject> fist;
    // Effect object, restarted by showing it.
    Ref<SceneObject> bloodEffect;
    // Raised with the new hit points after every change.
    Signal<int> hitPointsChanged;

    KitFighterState state() const { return state_; }
    bool dead() const { return state_ == KitFighterState::Death; }

    // Kept within 0 and maxHitPoints.
    void changeHitPoints(int delta);
    // Stops, falls and leaves play: colliders off, removed after corpseSeconds.
    void enterDeath();
    // The kit's own damage handling of a weapon's blow.
    void receiveHit(const KitHit& hit);
    void playBlood();

    void FistOn();
    void FistOff();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    KitPlayer* livePlayer() const;
    void think(const KitPlayer* player);
    void move(const glm::vec3& toward, float speed);
    void setPunching(bool punching);

    KitFighterState state_ = KitFighterState::Idle;
    float hitLeft_ = 0.0f;
};

// The kit's human enemy and zombie: fighters the game tells apart.
class KitEnemy : public KitFighter {};

class KitZombie : public KitFighter {
public:
    KitZombie()
    {
        moveSpeed = 1.4f;
        attackRange = 1.3f;
    }
};

} // namespace dt
