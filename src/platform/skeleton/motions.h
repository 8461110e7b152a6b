#pragma once

#include "platform/skeleton/body_pose.h"

namespace dt {

// The movements a person can show. Looping ones repeat every whole unit of
// time; the others play over 0..1 and hold their last pose after it.
enum class Motion {
    Idle,
    Walk,
    Run,
    FightIdle,
    PunchRight,
    PunchLeft,
    KickRight,
    KickLeft,
    Hit,
    Death,
    HoldPistol,
    AimPistol,
    ShootPistol,
    HoldRifle,
    AimRifle,
    ShootRifle,
    Drive,
    Ride,
    Phone,
};

bool loops(Motion motion);

// The pose of `motion` at `time`: the animator's normalized time of the
// state that shows it.
BodyPose poseOf(Motion motion, float time);

// Standing, walking and running in one: `pace` 0 stands, 1 walks, 2 runs,
// and values between blend; `stride` counts steps (one left and one right a unit).
BodyPose locomotionPose(float pace, float stride);

// Strides per second at a pace, so the feet keep up with the body.
float stridesPerSecond(float pace);

} // namespace dt
