#include "player/follow_player.h"

#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/scene_object.h"

namespace dt {

void FollowPlayer::onStart()
{
    if (Animator* anim = Anim.get())
        anim->setBool(param::Walk, true);
}

void FollowPlayer::onFrame()
{
    SceneObject* target = Target.get();
    if (!target)
        return;
    glm::vec3 goal = target->transform().position();
    DistanceToTarget = glm::distance(transform().position(), goal);
    if (Animator* anim = Anim.get())
        anim->setBool(param::Walk, DistanceToTarget >= stopDistance);
    // Standing on the target there is no direction to face; keep the last one.
    if (DistanceToTarget > 1e-5f)
        transform().lookAt(goal);
}

} // namespace dt
