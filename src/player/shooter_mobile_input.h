#pragma once

#include "platform/kit/kit_mobile_input.h"
#include "platform/ref.h"

namespace dt {

class Animator;

// The kit's mobile input, held still while the player attacks, is hurt or
// plants a bomb: the movement inputs then keep their last values.
class ShooterMobileInput : public KitMobileInput {
public:
    // The animator of the object tagged "Player", refreshed every frame.
    Ref<Animator> PlayerAnim;

protected:
    void readInput() override;
};

} // namespace dt
