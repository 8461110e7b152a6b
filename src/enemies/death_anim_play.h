#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/template.h"

namespace dt {

class Animator;

// A mission gangster riding a bicycle: counts the player's bullet hits and, on
// the one that makes GangsterHealth exactly 10, falls off the bike, drops cash
// and reveals the mission's end point.
class DeathAnimPlay : public Component {
public:
    static void bindOperations(OperationTable& t);

    // Effect object, restarted by showing it on every counted hit.
    Ref<SceneObject> HitParticle;
    int GangsterHealth = 0;
    Ref<Animator> _Animator;
    // The navigation agent, switched off at death.
    Ref<Component> agent;
    TemplateRef CashTemplate;
    Ref<SceneObject> EndPoint;

    // One counted bullet hit; the tenth calls PlayDeadAnim.
    void CountHit();
    void PlayDeadAnim();
    void GiveCashReward();
    void MissionComplete();

private:
    // The component is removed only at the end of the frame; until then it
    // must not die twice.
    bool fallen = false;
};

} // namespace dt
