/*
 * Publishes the started component through the static Instance and returns the ten per-character
 * fields as arrays ordered by character, so a caller can loop over characters.
 */
#include "player/gun_changer.h"

#include "platform/animation/animator.h"

namespace dt {

void GunChanger::onStart() { Instance = this; }

std::array<const std::vector<Ref<SceneObject>>*, GunChanger::characterCount> GunChanger::gunSets() const
{
    return {&Character1Guns, &Character2Guns, &Character3Guns, &Character4Guns, &Character5Guns};
}

std::array<Ref<Animator>, GunChanger::characterCount> GunChanger::animators() const
{
    return {Character1Animator, Character2Animator, Character3Animator, Character4Animator, Character5Animator};
}

} // namespace dt
