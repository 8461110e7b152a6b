/*
 * Holds pointers to the joined animators and steps the enabled ones in joining order, tolerating
 * joins and departures made by the handlers it sets off. It also logs a controller's wiring
 * problems once, remembering which controllers it has seen.
 */
#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"
#include "platform/log.h"

#include <algorithm>

namespace dt {

AnimationSystem::AnimationSystem(Log& log) : log_(log) {}

void AnimationSystem::add(Animator& animator)
{
    // A second entry would advance the animator twice per frame.
    if (!contains(animator))
        animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator)
{
    std::replace(animators_.begin(), animators_.end(), &animator, static_cast<Animator*>(nullptr));
}

bool AnimationSystem::contains(const Animator& animator) const
{
    return std::find(animators_.begin(), animators_.end(), &animator) != animators_.end();
}

void AnimationSystem::update(float scaledDelta)
{
    // Blanks are swept before the loop starts, while no index into the list is in use.
    std::erase(animators_, nullptr);
    // Joining may reallocate the vector, so the loop goes by index up to the count taken here.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* animator = animators_[i]; animator && animator->activeAndEnabled())
            animator->advance(scaledDelta);
}

void AnimationSystem::checkController(const std::shared_ptr<const AnimatorController>& controller)
{
    // Weak entries do not keep a controller alive; dead ones are dropped so the list does not grow
    // with every controller ever used.
    std::erase_if(checked_, [](const auto& seen) { return seen.expired(); });
    if (std::any_of(checked_.begin(), checked_.end(), [&](const auto& seen) { return seen.lock() == controller; }))
        return;
    checked_.push_back(controller);
    for (const std::string& problem : controllerProblems(*controller))
        log_.write("animator controller: " + problem);
}

} // namespace dt
