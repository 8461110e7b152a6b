#include "platform/skeleton/motions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dt {

namespace {

constexpr float tau = 2.0f * std::numbers::pi_v<float>;

// Counts in whole cycles, not radians: wave(0.25) is 1, and wave(0) and wave(1) meet, so a loop
// closes without a jump.
float wave(float cycles) { return std::sin(cycles * tau); }

// 0 before `from`, 1 after `to`, smooth between.
float ramp(float t, float from, float to)
{
    // `to` must lie above `from`, as equal ends would divide by zero. The curve is flat at both
    // ends, so motion starts and stops gently.
    float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Rises over rise, holds, and falls back over fall: the shape of a blow.
float strike(float t, float riseFrom, float riseTo, float fallFrom, float fallTo)
{
    // The product needs the rise to end before the fall begins. With 0.15, 0.35, 0.55, 0.95 it is
    // 0 until 0.15, 1 from 0.35 to 0.55, and 0 again from 0.95.
    return ramp(t, riseFrom, riseTo) * (1.0f - ramp(t, fallFrom, fallTo));
}

BodyPose armsAtRest()
{
    BodyPose p;
    p.turn(Bone::UpperArmLeft, {0, 0, -6}).turn(Bone::UpperArmRight, {0, 0, 6});
    p.turn(Bone::LowerArmLeft, {-10, 0, 0}).turn(Bone::LowerArmRight, {-10, 0, 0});
    return p;
}

BodyPose idle(float t)
{
    BodyPose p = armsAtRest();
    float breath = wave(t);
    p.turn(Bone::Chest, {1.5f * breath, 0, 0});
    // The head hangs from the chest, so it turns back two thirds of the chest's tilt and the face
    // stays nearly level.
    p.turn(Bone::Head, {-1.0f * breath, 0, 0});
    return p;
}

// One stride: the legs swing against each other, the arms against the legs.
BodyPose stride(float s, float legSwing, float kneeLift, float armSwing, float elbow, float lean, float bob)
{
    BodyPose p;
    float swing = wave(s);
    // Each knee bends most while its leg passes under the body going forward.
    float kneeLeft = kneeLift * std::max(0.0f, wave(s + 0.25f));
    // Half a cycle apart from the left knee: the left peaks at s = 0 and the right at s = 0.5, so
    // the two never have extra bend at once.
    float kneeRight = kneeLift * std::max(0.0f, wave(s - 0.25f));
    // A negative turn about x brings a hanging limb forward. In a walk at s = 0.25 the left leg is
    // 24 degrees ahead and the right 24 behind, with the left arm back and the right arm forward.
    p.turn(Bone::UpperLegLeft, {-legSwing * swing, 0, 0});
    p.turn(Bone::UpperLegRight, {legSwing * swing, 0, 0});
    // The constant 10 degrees keeps the knees from straightening fully; a walk's knee peaks at 10
    // + 35 = 45.
    p.turn(Bone::LowerLegLeft, {10.0f + kneeLeft, 0, 0});
    p.turn(Bone::LowerLegRight, {10.0f + kneeRight, 0, 0});
    p.turn(Bone::UpperArmLeft, {armSwing * swing, 0, -7});
    p.turn(Bone::UpperArmRight, {-armSwing * swing, 0, 7});
    p.turn(Bone::LowerArmLeft, {-elbow, 0, 0});
    p.turn(Bone::LowerArmRight, {-elbow, 0, 0});
    p.turn(Bone::Chest, {lean, -4.0f * swing, 0});
    // The hips are highest as the legs pass each other and lowest at full spread, so they dip
    // twice a stride: a walk is 0.03 down at s = 0.25 and 0.75.
    p.hipsOffset = {0.0f, -bob * (1.0f - std::abs(std::cos(s * tau))), 0.0f};
    return p;
}

// Walk and run share one stride formula and so are in phase at the same s, which lets
// locomotionPose blend them without the legs working against each other.
BodyPose walk(float s) { return stride(s, 24.0f, 35.0f, 18.0f, 15.0f, 2.0f, 0.03f); }
BodyPose run(float s) { return stride(s, 42.0f, 80.0f, 40.0f, 80.0f, 12.0f, 0.07f); }

// Fists up before the face, knees a little bent.
BodyPose guard(float t)
{
    BodyPose p;
    float bounce = wave(t * 2.0f);
    p.turn(Bone::UpperArmLeft, {-45, 20, -15}).turn(Bone::LowerArmLeft, {-105, 0, 0});
    p.turn(Bone::UpperArmRight, {-45, -20, 15}).turn(Bone::LowerArmRight, {-105, 0, 0});
    p.turn(Bone::Chest, {6, 12, 0}).turn(Bone::Head, {-4, -10, 0});
    p.turn(Bone::UpperLegLeft, {-18, 0, -4}).turn(Bone::LowerLegLeft, {28, 0, 0});
    p.turn(Bone::UpperLegRight, {8, 0, 4}).turn(Bone::LowerLegRight, {20, 0, 0});
    // Two bounces a unit move the hips between 0.038 and 0.062 below rest.
    p.hipsOffset = {0.0f, -0.05f - 0.012f * bounce, 0.0f};
    return p;
}

// Mirrors a pose left to right.
BodyPose mirrored(const BodyPose& p)
{
    auto flip = [](const glm::quat& q) { return glm::quat(q.w, q.x, -q.y, -q.z); };
    BodyPose m;
    const std::pair<Bone, Bone> sides[] = {
        {Bone::UpperArmLeft, Bone::UpperArmRight}, {Bone::LowerArmLeft, Bone::LowerArmRight},
        {Bone::HandLeft, Bone::HandRight},         {Bone::UpperLegLeft, Bone::UpperLegRight},
        {Bone::LowerLegLeft, Bone::LowerLegRight}, {Bone::FootLeft, Bone::FootRight}};
    for (Bone b : {Bone::Hips, Bone::Chest, Bone::Head})
        m[b] = flip(p[b]);
    for (auto [left, right] : sides) {
        m[left] = flip(p[right]);
        m[right] = flip(p[left]);
    }
    m.hipsOffset = {-p.hipsOffset.x, p.hipsOffset.y, p.hipsOffset.z};
    return m;
}

// Starts and ends in guard(0), the first pose of FightIdle, so a punch leaves and rejoins that
// stance. Joints not turned here keep their guard angles.
BodyPose punchRight(float t)
{
    float reach = strike(t, 0.15f, 0.35f, 0.55f, 0.95f);
    BodyPose thrown = guard(0.0f);
    thrown.turn(Bone::UpperArmRight, {-88, -8, 4}).turn(Bone::LowerArmRight, {-5, 0, 0});
    // The chest yaws to -28 to throw the shoulder, and the head's 20 takes back most of it so the
    // face stays near the front.
    thrown.turn(Bone::Chest, {8, -28, 0}).turn(Bone::Head, {-4, 20, 0});
    thrown.turn(Bone::UpperLegLeft, {-28, 0, -4});
    return blend(guard(0.0f), thrown, reach);
}

BodyPose kickRight(float t)
{
    float lift = strike(t, 0.1f, 0.35f, 0.6f, 0.95f);
    BodyPose kicked = guard(0.0f);
    kicked.turn(Bone::UpperLegRight, {-85, 0, 6})
        .turn(Bone::LowerLegRight, {8, 0, 0})
        .turn(Bone::FootRight, {-20, 0, 0});
    kicked.turn(Bone::UpperLegLeft, {5, 0, -4}).turn(Bone::LowerLegLeft, {12, 0, 0});
    kicked.turn(Bone::Chest, {-14, 10, 0});
    kicked.hipsOffset = {0.0f, -0.02f, -0.05f};
    return blend(guard(0.0f), kicked, lift);
}

BodyPose hit(float t)
{
    // Rises from the very start, without the delay of a punch or kick, then recovers slowly from
    // 0.35 to 1.
    float recoil = strike(t, 0.0f, 0.15f, 0.35f, 1.0f);
    BodyPose struck = armsAtRest();
    struck.turn(Bone::Chest, {-22, 8, 6}).turn(Bone::Head, {-25, -10, 0});
    struck.turn(Bone::UpperArmLeft, {-30, 0, -40}).turn(Bone::UpperArmRight, {-30, 0, 40});
    struck.turn(Bone::LowerArmLeft, {-40, 0, 0}).turn(Bone::LowerArmRight, {-40, 0, 0});
    struck.turn(Bone::UpperLegLeft, {12, 0, 0}).turn(Bone::LowerLegLeft, {22, 0, 0});
    struck.hipsOffset = {0.0f, -0.04f, -0.12f};
    return blend(guard(0.0f), struck, recoil);
}

// Falls backwards to lie on the back; only the start of the play moves.
BodyPose death(float t)
{
    float fall = ramp(t, 0.0f, 0.45f);
    BodyPose lying;
    lying.turn(Bone::Hips, {-88, 0, 0});
    lying.turn(Bone::Head, {-10, 15, 0});
    lying.turn(Bone::UpperArmLeft, {-20, 0, -70}).turn(Bone::UpperArmRight, {-10, 0, 65});
    lying.turn(Bone::LowerArmLeft, {-25, 0, 0}).turn(Bone::LowerArmRight, {-15, 0, 0});
    lying.turn(Bone::UpperLegLeft, {-8, 0, -8}).turn(Bone::UpperLegRight, {-4, 0, 10});
    lying.turn(Bone::LowerLegLeft, {14, 0, 0});
    lying.hipsOffset = {0.0f, -0.8f, -0.3f};
    // At 0.2 the strike curve in hit is at 1, so this is the fully struck pose, to which the bent
    // knees are added.
    BodyPose buckling = hit(0.2f);
    buckling.turn(Bone::LowerLegLeft, {60, 0, 0}).turn(Bone::LowerLegRight, {60, 0, 0});
    buckling.hipsOffset = {0.0f, -0.3f, -0.15f};
    // The buckling peaks at t = 0.2 with weight 0.6, when the fall is about 0.42 done, and is gone
    // by 0.45. From then on only the lying pose remains, so the last pose holds still.
    float knees = ramp(t, 0.0f, 0.2f) * (1.0f - ramp(t, 0.2f, 0.45f));
    return blend(blend(idle(0.0f), lying, fall), buckling, knees * 0.6f);
}

// The gun hand by the hip, its barrel down and ahead.
BodyPose holdPistol()
{
    BodyPose p = armsAtRest();
    p.turn(Bone::UpperArmRight, {-15, 0, 10}).turn(Bone::LowerArmRight, {-45, 0, 0});
    return p;
}

// `kick` runs from 0, a steady aim, to 1, which lifts the upper arm from -88 to -98 degrees and
// bends the elbow by 15. A shot whose kick has died away therefore ends exactly in the aiming
// pose.
BodyPose aimPistol(float kick)
{
    BodyPose p = armsAtRest();
    p.turn(Bone::UpperArmRight, {-88 - 10 * kick, -12, 0}).turn(Bone::LowerArmRight, {-15 * kick, 0, 0});
    p.turn(Bone::UpperArmLeft, {-80, 30, 0}).turn(Bone::LowerArmLeft, {-30, 0, 0});
    p.turn(Bone::Chest, {-3 * kick, 8, 0}).turn(Bone::Head, {0, -8, 0});
    return p;
}

// A long gun across the body, its butt at the right hip.
BodyPose holdRifle()
{
    BodyPose p;
    p.turn(Bone::UpperArmRight, {5, -20, 0}).turn(Bone::LowerArmRight, {-75, 0, 0});
    p.turn(Bone::UpperArmLeft, {-40, 35, 0}).turn(Bone::LowerArmLeft, {-70, 0, 0});
    p.turn(Bone::Chest, {2, 0, 0});
    return p;
}

// Without a kick, 15 at the shoulder and -110 at the elbow add up to about -95, close to the -90
// of a level forearm.
BodyPose aimRifle(float kick)
{
    BodyPose p;
    // The forearm level and ahead, so the gun in the fist points at the target.
    p.turn(Bone::UpperArmRight, {15 + 6 * kick, 0, 10}).turn(Bone::LowerArmRight, {-110, 0, 0});
    p.turn(Bone::UpperArmLeft, {-85, 30, 0}).turn(Bone::LowerArmLeft, {-20, 0, 0});
    p.turn(Bone::Chest, {-4 * kick, 0, 0}).turn(Bone::Head, {4, 0, 0});
    return p;
}

// A sharp kick at the start of the play that dies away.
float recoil(float t) { return 1.0f - ramp(t, 0.0f, 0.8f); }

// Angles and drop come in as positive amounts and are negated here where forward or down is meant.
// For drive, a thigh 88 forward and a knee 85 back leave the shin almost upright.
BodyPose seated(float thigh, float knee, float lean, float reach, float hipsDrop)
{
    BodyPose p;
    p.turn(Bone::UpperLegLeft, {-thigh, 0, -6}).turn(Bone::UpperLegRight, {-thigh, 0, 6});
    p.turn(Bone::LowerLegLeft, {knee, 0, 0}).turn(Bone::LowerLegRight, {knee, 0, 0});
    p.turn(Bone::Chest, {lean, 0, 0});
    p.turn(Bone::UpperArmLeft, {-reach, 10, -8}).turn(Bone::UpperArmRight, {-reach, -10, 8});
    p.turn(Bone::LowerArmLeft, {-30, 0, 0}).turn(Bone::LowerArmRight, {-30, 0, 0});
    p.hipsOffset = {0.0f, -hipsDrop, 0.0f};
    return p;
}

BodyPose drive(float t)
{
    BodyPose p = seated(88, 85, -6, 55, 0.42f);
    p.turn(Bone::Head, {0, 6 * wave(t * 0.25f), 0});
    return p;
}

BodyPose ride(float t)
{
    BodyPose p = seated(60, 75, 22, 70, 0.25f);
    // The -18 takes back most of the 22 degree lean, so the rider looks ahead and not at the
    // ground.
    p.turn(Bone::Head, {-18, 4 * wave(t * 0.25f), 0});
    return p;
}

// The phone at the right ear.
BodyPose phone(float t)
{
    BodyPose p = armsAtRest();
    p.turn(Bone::UpperArmRight, {-60, -70, 85}).turn(Bone::LowerArmRight, {-145, 0, 0});
    p.turn(Bone::HandRight, {0, 0, -20});
    // Half a wave a unit goes from 0 to 5 degrees and back to 0, so the nod to the side meets
    // itself when the time wraps.
    p.turn(Bone::Head, {3, 5 * wave(t * 0.5f), 8});
    return p;
}

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// Rounding down keeps negative times in range too: -0.25 gives 0.75.
float cycle(float t) { return t - std::floor(t); }

} // namespace

// A motion not listed here loops; for the still poses, such as HoldPistol, the choice makes no
// difference.
bool loops(Motion motion)
{
    switch (motion) {
    case Motion::PunchRight:
    case Motion::PunchLeft:
    case Motion::KickRight:
    case Motion::KickLeft:
    case Motion::Hit:
    case Motion::Death:
    case Motion::ShootPistol:
    case Motion::ShootRifle:
        return false;
    default:
        return true;
    }
}

BodyPose poseOf(Motion motion, float time)
{
    const float t = loops(motion) ? cycle(time) : clamp01(time);
    switch (motion) {
    case Motion::Idle:
        return idle(t);
    case Motion::Walk:
        return walk(t);
    case Motion::Run:
        return run(t);
    case Motion::FightIdle:
        return guard(t);
    case Motion::PunchRight:
        return punchRight(t);
    case Motion::PunchLeft:
        return mirrored(punchRight(t));
    case Motion::KickRight:
        return kickRight(t);
    case Motion::KickLeft:
        return mirrored(kickRight(t));
    case Motion::Hit:
        return hit(t);
    case Motion::Death:
        return death(t);
    case Motion::HoldPistol:
        return holdPistol();
    case Motion::AimPistol:
        return aimPistol(0.0f);
    case Motion::ShootPistol:
        return aimPistol(recoil(t));
    case Motion::HoldRifle:
        return holdRifle();
    case Motion::AimRifle:
        return aimRifle(0.0f);
    case Motion::ShootRifle:
        return aimRifle(recoil(t));
    case Motion::Drive:
        return drive(t);
    case Motion::Ride:
        return ride(t);
    case Motion::Phone:
        return phone(t);
    }
    return {};
}

BodyPose locomotionPose(float pace, float strides)
{
    const float p = std::clamp(pace, 0.0f, 2.0f);
    // Both branches give the plain walk at pace 1, so crossing it causes no jump; pace 1.5 is half
    // walk, half run.
    if (p <= 1.0f)
        return blend(idle(cycle(strides)), walk(cycle(strides)), p);
    return blend(walk(cycle(strides)), run(cycle(strides)), p - 1.0f);
}

float stridesPerSecond(float pace)
{
    // Gives 0.25 at pace 0, 0.9 at 1 and 1.45 at 2, in straight lines between.
    const float p = std::clamp(pace, 0.0f, 2.0f);
    // Standing still the count only drives the idle's breathing.
    return p <= 1.0f ? 0.9f * p + 0.25f * (1.0f - p) : 0.9f + 0.55f * (p - 1.0f);
}

} // namespace dt
