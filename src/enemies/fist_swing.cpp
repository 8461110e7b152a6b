/*
 * Times a hit box's strike: enabling restarts the clock at the strike point, and the frame that
 * passes strikeSeconds pulls it back.
 */
#include "enemies/fist_swing.h"

#include "platform/engine.h"

namespace dt {

void FistSwing::onEnable()
{
    struckFor = 0.0f;
    transform().setLocalPosition(strikePosition);
}

void FistSwing::onFrame()
{
    if (struckFor > strikeSeconds)
        return;
    struckFor += gameClock().deltaTime();
    if (struckFor > strikeSeconds)
        transform().setLocalPosition(pulledBackPosition);
}

} // namespace dt
