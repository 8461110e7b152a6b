#pragma once

#include "platform/component.h"
#include "platform/transform.h"

namespace dt {

// Carries its object from one pose to another over `seconds` of game time,
// easing in and out, and leaves it at the end: a camera sweep or a bus
// rolling down a street in a cut scene.
class GlidePath : public Component {
public:
    Pose from;
    Pose to;
    float seconds = 10.0f;

    // The pose `elapsed` seconds into the glide.
    Pose poseAt(float elapsed) const;

protected:
    void onStart() override;
    void onFrame() override;

private:
    float elapsed_ = 0.0f;
};

} // namespace dt
