/*
 * Copies named input axes into the player's movement fields every frame.
 */
#include "platform/kit/kit_mobile_input.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/kit/kit_player.h"

namespace dt {

void KitMobileInput::onFrame() { readInput(); }

void KitMobileInput::readInput()
{
    KitPlayer* p = target();
    if (!p)
        return;
    // KitPlayer::wantedDirection undoes this swap: a "Vertical" of 1 becomes a horizontalInput of
    // -1, which it reads as 1 forward.
    p->verticalInput = input().axis(horizontalAxis);
    p->horizontalInput = -input().axis(verticalAxis);
    p->running = input().axis(RunKey) != 0.0f;
}

KitPlayer* KitMobileInput::target()
{
    // Searched again each frame until found, then kept.
    if (!player)
        if (SceneObject* tagged = world().findWithTag("Player"))
            player = tagged->get<KitPlayer>();
    return player.get();
}

} // namespace dt
