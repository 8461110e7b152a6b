/*
 * Moves and turns the object by speed times frame time: at full axis, 0.02 seconds gives 0.4 units
 * and 0.6 degrees.
 */
#include "player/player.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/transform.h"

namespace dt {

void Player::onFrame()
{
    float seconds = gameClock().deltaTime();
    transform().translate({0.0f, 0.0f, moveSpeed * input().axis("Vertical") * seconds}, Space::Self);
    transform().rotate({0.0f, rotationSpeed * input().axis("Horizontal") * seconds, 0.0f}, Space::Self);
}

} // namespace dt
