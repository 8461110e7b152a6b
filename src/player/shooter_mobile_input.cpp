#include "player/shooter_mobile_input.h"

#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"

namespace dt {

namespace {

constexpr const char* lockingBools[] = {"Punch1", "Punch2", "Kick1", "Kick2", "Hit", "BombPlating"};

} // namespace

void ShooterMobileInput::readInput()
{
    SceneObject* player = world().findWithTag(tag::Player);
    PlayerAnim = player ? player->get<Animator>() : nullptr;
    if (const Animator* a = PlayerAnim.get())
        for (const char* name : lockingBools)
            if (a->getBool(name))
                return;
    KitMobileInput::readInput();
}

} // namespace dt
