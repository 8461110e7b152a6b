#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/render/render_shape.h"
#include "platform/skeleton/body_detail.h"
#include "platform/skeleton/body_flash.h"
#include "platform/skeleton/motion_cues.h"
#include "platform/skeleton/skeleton_poser.h"
#include "support/frames.h"
#include "support/labelled_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dt::test {
namespace {

using enum Bone;

// Where each joint sits on its parent at rest: a person 1.8 m tall, feet at 0.
const std::array<glm::vec3, boneCount> restJoints{{
    {0, 0.95f, 0}, // Hips
    {0, 0.1f, 0}, // Chest
    {0, 0.55f, 0}, // Head
    {-0.25f, 0.5f, 0}, // UpperArmLeft
    {0, -0.3f, 0}, // LowerArmLeft
    {0, -0.27f, 0}, // HandLeft
    {0.25f, 0.5f, 0}, // UpperArmRight
    {0, -0.3f, 0}, // LowerArmRight
    {0, -0.27f, 0}, // HandRight
    {-0.1f, -0.05f, 0}, // UpperLegLeft
    {0, -0.45f, 0}, // LowerLegLeft
    {0, -0.43f, 0}, // FootLeft
    {0.1f, -0.05f, 0}, // UpperLegRight
    {0, -0.45f, 0}, // LowerLegRight
    {0, -0.43f, 0}, // FootRight
}};

// One layer of states with clips of one second that do not loop, so a time of 0.45 is the same in
// seconds and as a share of the clip.
AnimatorController personController()
{
    AnimatorController c;
    c.parameters = {{"Speed", ParameterType::Float}, {"Phone", ParameterType::Bool}};
    AnimatorLayer base{.name = "Base"};
    for (const char* name : {"Move", "Punch", "Jab", "Kick", "LeftKick", "Die", "Aim", "AimRifle", "Drive"})
        base.states.push_back({.name = name, .clipLength = 1.0f, .loop = false});
    c.layers.push_back(std::move(base));
    return c;
}

// Ties states, and the Phone parameter, to motions. Move has no cue, so it shows only standing and
// striding. The cues marked UpperBody leave the legs to the motion beneath.
std::vector<MotionCue> personCues()
{
    return {{.state = "Punch", .motion = Motion::PunchRight},
            {.state = "Jab", .motion = Motion::PunchLeft},
            {.state = "Kick", .motion = Motion::KickRight},
            {.state = "LeftKick", .motion = Motion::KickLeft},
            {.state = "Die", .motion = Motion::Death},
            {.state = "Aim", .motion = Motion::AimPistol, .part = BodyPart::UpperBody},
            {.state = "AimRifle", .motion = Motion::AimRifle, .part = BodyPart::UpperBody},
            {.state = "Drive", .motion = Motion::Drive},
            {.parameter = "Phone", .motion = Motion::Phone, .part = BodyPart::UpperBody}};
}

class SkeletonTest : public ::testing::Test {
protected:
    // A person at the origin facing +z, its bones as objects under "Person".
    SkeletonPoser& person(float crossfade = 0.0f, bool animated = true)
    {
        SceneObject& root = world.create("Person");
        if (animated)
            animator = &root.add<Animator>(std::make_shared<const AnimatorController>(personController()));
        SkeletonPoser& poser = root.add<SkeletonPoser>();
        // The order of the bones puts each parent before its children, so bone() already finds the
        // parent when a child is created.
        for (std::size_t i = 0; i < boneCount; ++i) {
            Bone b = static_cast<Bone>(i);
            SceneObject* parent = b == Hips ? &root : bone(poser, parentOf(b));
            SceneObject& o = world.create(nameOf(b), parent);
            o.transform().setLocalPosition(restJoints[i]);
            poser.bones[i] = o;
        }
        if (animator)
            poser.animator = *animator;
        poser.cues = personCues();
        poser.locomotion = {.parameter = "Speed", .walkAt = 2.0f, .runAt = 4.5f};
        poser.crossfadeSeconds = crossfade;
        // Lets the poser take up its bones and settings without moving a clip on, as the frame
        // lasts 0 s.
        engine.frame(0.0f);
        return poser;
    }
    static SceneObject* bone(SkeletonPoser& poser, Bone b) { return poser.bones[indexOf(b)].get(); }
    // Needs the bone to be set, which person() does for every one of them.
    static glm::vec3 at(SkeletonPoser& poser, Bone b) { return bone(poser, b)->transform().position(); }

    Engine engine{};
    World& world = engine.world();
    // Owned by the object it was added to, and null until person() has run.
    Animator* animator = nullptr;
};

// --- a pose from a state and its time ----------------------------------------

struct PoseCase {
    const char* label;
    const char* state;
    float time;
    // Receives a function from joint to world position, so a case can state its check without
    // knowing the poser.
    std::function<bool(const std::function<glm::vec3(Bone)>&)> holds;
    const char* expectation;
};

const PoseCase poseCases[] = {
    {"standing, hands by the sides", "Move", 0.0f,
     [](auto at) { return at(HandRight).y < 1.0f && std::abs(at(HandRight).z) < 0.15f && at(HandLeft).x < 0.0f; },
     "right hand low and beside the body"},
    {"a right punch at full reach", "Punch", 0.45f,
     [](auto at) { return at(HandRight).z > 0.45f && at(HandRight).y > 1.2f && at(HandLeft).z < 0.4f; },
     "right fist far ahead at shoulder height, left one back"},
    {"a right punch drawn back", "Punch", 1.0f, [](auto at) { return at(HandRight).z < 0.4f; },
     "right fist back at the guard"},
    {"a left punch at full reach", "Jab", 0.45f,
     [](auto at) { return at(HandLeft).z > 0.45f && at(HandRight).z < 0.4f; }, "left fist ahead, right one back"},
    {"a right kick at full height", "Kick", 0.45f,
     [](auto at) { return at(FootRight).z > 0.6f && at(FootRight).y > 0.5f && at(FootLeft).y < 0.2f; },
     "right foot high ahead, left foot on the ground"},
    {"a left kick at full height", "LeftKick", 0.45f, [](auto at) { return at(FootLeft).z > 0.6f; }, "left foot ahead"},
    {"dead on the ground", "Die", 1.0f, [](auto at) { return at(Head).y < 0.5f && at(Hips).y < 0.4f; },
     "head and hips near the ground"},
    {"aiming a pistol", "Aim", 0.0f,
     [](auto at) {
         return at(HandRight).z > 0.5f && at(HandRight).y > 1.25f && at(HandRight).y < 1.6f &&
                glm::normalize(at(HandRight) - at(LowerArmRight)).z > 0.9f;
     },
     "gun arm straight ahead at shoulder height"},
    // A gun points out of the fist, along the forearm.
    {"aiming a rifle", "AimRifle", 0.0f,
     [](auto at) {
         glm::vec3 forearm = glm::normalize(at(HandRight) - at(LowerArmRight));
         return forearm.z > 0.9f && at(HandRight).y > 1.1f && at(HandLeft).z > at(HandRight).z;
     },
     "right forearm level and ahead, the left hand further along the barrel"},
    {"at the wheel", "Drive", 0.0f,
     [](auto at) { return at(Hips).y < 0.65f && at(LowerLegLeft).z > 0.3f && at(HandRight).z > 0.3f; },
     "seated, knees and hands ahead"},
};

class SkeletonPoseTest : public SkeletonTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(SkeletonPoseTest, ShowsTheStateAtItsTime)
{
    const PoseCase& c = GetParam();
    SkeletonPoser& poser = person();
    // With no crossfade and a frame of 0 s, the pose is that of c.time alone, neither blended nor
    // moved on.
    animator->play(c.state, 0, c.time);
    engine.frame(0.0f);
    auto where = [&](Bone b) { return at(poser, b); };
    EXPECT_TRUE(c.holds(where)) << c.expectation << "; right hand at (" << where(HandRight).x << ", "
                                << where(HandRight).y << ", " << where(HandRight).z << ")";
}

INSTANTIATE_TEST_SUITE_P(Motions, SkeletonPoseTest, ::testing::ValuesIn(poseCases));

TEST_F(SkeletonTest, StridesSwingTheFeetInTurnWhileTheSpeedParameterIsUp)
{
    SkeletonPoser& poser = person();
    animator->play("Move", 0);
    animator->setFloat("Speed", 4.5f);
    float leftAhead = -1.0f, leftBehind = 1.0f;
    for (int i = 0; i < 120; ++i) {
        engine.frame(frameSeconds);
        float lead = at(poser, FootLeft).z - at(poser, FootRight).z;
        leftAhead = std::max(leftAhead, lead);
        leftBehind = std::min(leftBehind, lead);
    }
    EXPECT_GT(leftAhead, 0.3f);
    EXPECT_LT(leftBehind, -0.3f);

    animator->setFloat("Speed", 0.0f);
    playFrames(engine, 60);
    EXPECT_NEAR(at(poser, FootLeft).z, at(poser, FootRight).z, 0.05f) << "standing still, feet side by side";
}

TEST_F(SkeletonTest, AnUpperBodyCueLeavesTheLegsToTheWalk)
{
    SkeletonPoser& poser = person();
    animator->play("Move", 0);
    animator->setFloat("Speed", 2.0f);
    animator->setBool("Phone", true);
    float widest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        engine.frame(frameSeconds);
        widest = std::max(widest, std::abs(at(poser, FootLeft).z - at(poser, FootRight).z));
        glm::vec3 hand = at(poser, HandRight), head = at(poser, Head);
        ASSERT_LT(glm::distance(hand, head + glm::vec3(0.1f, 0.12f, 0)), 0.25f)
            << "the phone stays at the ear; hand at " << hand.x << ", " << hand.y << ", " << hand.z;
    }
    EXPECT_GT(widest, 0.2f) << "the legs still walk";
    animator->setBool("Phone", false);
    engine.frame(frameSeconds);
    EXPECT_GT(glm::distance(at(poser, HandRight), at(poser, Head)), 0.5f);
}

TEST_F(SkeletonTest, WithoutAnAnimatorItHoldsItsRestingMotion)
{
    SceneObject& root = world.create("Body");
    SkeletonPoser& lying = root.add<SkeletonPoser>();
    SceneObject& hips = world.create("Hips", &root);
    hips.transform().setLocalPosition(restJoints[indexOf(Hips)]);
    SceneObject& chest = world.create("Chest", &hips);
    chest.transform().setLocalPosition(restJoints[indexOf(Chest)]);
    SceneObject& head = world.create("Head", &chest);
    head.transform().setLocalPosition(restJoints[indexOf(Head)]);
    lying.bones[indexOf(Hips)] = hips;
    lying.bones[indexOf(Chest)] = chest;
    lying.bones[indexOf(Head)] = head;
    lying.restingMotion = Motion::Death;
    lying.restingTime = 1.0f;
    engine.frame(frameSeconds);
    EXPECT_LT(head.transform().position().y, 0.5f);
}

// Where the main camera stands and looks (a person at the origin, 1.8 m tall).
struct ViewCase {
    const char* label;
    glm::vec3 eye;
    glm::vec3 lookAt;
    bool poseUnseen;
    bool posed;
};

const ViewCase viewCases[] = {
    {"NearAndInThePicture", {0, 2, -5}, {0, 1, 0}, false, true},
    {"TwoHundredMetresOff", {0, 2, -200}, {0, 1, 0}, false, false},
    {"NearButLookingAway", {0, 2, -5}, {0, 2, -10}, false, false},
    {"OutOfThePictureBesideIt", {0, 2, -5}, {10, 1, -3}, false, false},
    {"NearThePictureSide", {0, 2, -5}, {4, 1, 0}, false, true},
    {"LookingAwayFromOneAlwaysPosed", {0, 2, -5}, {0, 2, -10}, true, true},
};

class SkeletonViewTest : public SkeletonTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(SkeletonViewTest, OnlyWhatTheCameraMaySeeIsPosed)
{
    const ViewCase& c = GetParam();
    SceneObject& eye = world.create("Eye");
    eye.add<Camera>().isMain = true;
    eye.transform().setPosition({0, 2, -5});
    SkeletonPoser& poser = person();
    poser.poseUnseen = c.poseUnseen;
    const glm::vec3 restingHand = at(poser, HandRight);
    const BodyPose restingPose = poser.shownPose();
    eye.transform().setPosition(c.eye);
    eye.transform().lookAt(c.lookAt);
    animator->play("Punch", 0, 0.45f);
    engine.frame(0.0f);
    if (c.posed) {
        EXPECT_GT(at(poser, HandRight).z, 0.45f) << "the punch shows";
        return;
    }
    EXPECT_EQ(at(poser, HandRight), restingHand) << "nobody sees this punch";
    EXPECT_EQ(poser.shownPose().rotations, restingPose.rotations) << "no pose is worked out either";
    eye.transform().setPosition({0, 2, -5});
    eye.transform().lookAt({0, 1, 0});
    engine.frame(0.0f);
    EXPECT_GT(at(poser, HandRight).z, 0.45f) << "in view again, the pose catches up at once";
}

INSTANTIATE_TEST_SUITE_P(Skeleton, SkeletonViewTest, ::testing::ValuesIn(viewCases),
                         [](const auto& info) { return std::string(info.param.label); });

// At 60 m with full rate out to 25 m a person is posed every third frame,
// over the three frames' time: the same walk, in fewer steps.
TEST_F(SkeletonTest, ADistantPersonIsPosedEveryFewFramesOverTheTimeGoneBy)
{
    SceneObject& eye = world.create("Eye");
    eye.add<Camera>().isMain = true;
    eye.transform().setPosition({0, 2, -5});
    SkeletonPoser& near = person();
    SkeletonPoser& far = person();
    far.transform().setPosition({0, 0, 55});
    eye.transform().lookAt({0, 1, 30});
    for (Animator* a : {near.get<Animator>(), far.get<Animator>()})
        a->setFloat("Speed", 2.0f);
    std::vector<int> framesPosed;
    glm::quat lastThigh = bone(far, UpperLegLeft)->transform().localRotation();
    for (int frame = 1; frame <= 12; ++frame) {
        engine.frame(frameSeconds);
        const glm::quat thigh = bone(far, UpperLegLeft)->transform().localRotation();
        if (thigh != lastThigh)
            framesPosed.push_back(frame);
        lastThigh = thigh;
    }
    ASSERT_GE(framesPosed.size(), 3u);
    for (std::size_t i = 1; i < framesPosed.size(); ++i)
        EXPECT_EQ(framesPosed[i] - framesPosed[i - 1], 3);
    // Twelve frames in, both have just been posed: their strides agree.
    ASSERT_EQ(framesPosed.back(), 12);
    const glm::quat nearThigh = bone(near, UpperLegLeft)->transform().localRotation();
    EXPECT_GT(std::abs(glm::dot(nearThigh, lastThigh)), 0.999f);
}

// --- reaching for goals --------------------------------------------------------

struct ReachCase {
    const char* label;
    glm::vec3 target;
    float weight;
    float missBy; // how far the hand may end from the goal
};

// At rest the right shoulder is at (0.25, 1.55, 0) and the arm is 0.57 long. The first goal is
// about 0.53 from it and the others are nearer, so the hand can really arrive.
const ReachCase reachCases[] = {
    {"AGripAheadWithinReach", {0.3f, 1.2f, 0.4f}, 1.0f, 1e-3f},
    {"AGripAtTheChest", {0.15f, 1.4f, 0.2f}, 1.0f, 1e-3f},
    {"AHandleLow", {0.25f, 1.05f, 0.15f}, 1.0f, 1e-3f},
};

class SkeletonReachTest : public SkeletonTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(SkeletonReachTest, TheHandComesToTheGoalAndTheArmKeepsItsLengths)
{
    const ReachCase& c = GetParam();
    SkeletonPoser& poser = person();
    animator->play("Move", 0);
    animator->setIKPosition(AvatarGoal::RightHand, c.target);
    animator->setIKPositionWeight(AvatarGoal::RightHand, c.weight);
    engine.frame(frameSeconds);
    EXPECT_LT(glm::distance(at(poser, HandRight), c.target), c.missBy);
    EXPECT_NEAR(glm::distance(at(poser, UpperArmRight), at(poser, LowerArmRight)), 0.3f, 1e-4f);
    EXPECT_NEAR(glm::distance(at(poser, LowerArmRight), at(poser, HandRight)), 0.27f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Skeleton, SkeletonReachTest, ::testing::ValuesIn(reachCases));

TEST_F(SkeletonTest, AGoalOutOfReachStretchesTheLimbTowardItAndNoWeightLeavesIt)
{
    SkeletonPoser& poser = person();
    animator->play("Move", 0);
    engine.frame(frameSeconds);
    const glm::vec3 animated = at(poser, FootLeft);
    const glm::vec3 far{-0.1f, 0.9f, 3.0f};
    animator->setIKPosition(AvatarGoal::LeftFoot, far);
    animator->setIKPositionWeight(AvatarGoal::LeftFoot, 0.0f);
    engine.frame(frameSeconds);
    EXPECT_LT(glm::distance(at(poser, FootLeft), animated), 1e-4f);

    animator->setIKPositionWeight(AvatarGoal::LeftFoot, 1.0f);
    engine.frame(frameSeconds);
    const glm::vec3 hip = at(poser, UpperLegLeft), foot = at(poser, FootLeft);
    EXPECT_NEAR(glm::distance(hip, foot), 0.88f, 1e-3f) << "the leg at full stretch";
    EXPECT_GT(glm::dot(glm::normalize(foot - hip), glm::normalize(far - hip)), 0.999f) << "pointing at the goal";
}

// A bone destroyed on its own (a hand blown off) leaves the rest posed, and
// neither the pose nor a goal for that hand reaches the freed object.
TEST_F(SkeletonTest, ABoneDestroyedAloneLeavesTheOthersPosed)
{
    SkeletonPoser& poser = person();
    animator->play("Move", 0);
    animator->setFloat("Speed", 4.5f);
    animator->setIKPosition(AvatarGoal::RightHand, {0.3f, 1.2f, 0.5f});
    animator->setIKPositionWeight(AvatarGoal::RightHand, 1.0f);
    engine.frame(frameSeconds);
    world.destroy(*bone(poser, HandRight));
    float leftAhead = -1.0f, leftBehind = 1.0f;
    for (int i = 0; i < 60; ++i) {
        engine.frame(frameSeconds);
        const float lead = at(poser, FootLeft).z - at(poser, FootRight).z;
        leftAhead = std::max(leftAhead, lead);
        leftBehind = std::min(leftBehind, lead);
    }
    EXPECT_EQ(bone(poser, HandRight), nullptr);
    EXPECT_GT(leftAhead, 0.3f) << "the legs still stride";
    EXPECT_LT(leftBehind, -0.3f);
}

// --- blending ----------------------------------------------------------------

float pitchOf(const glm::quat& q)
{
    return toEulerDegrees(q).x > 180.0f ? toEulerDegrees(q).x - 360.0f : toEulerDegrees(q).x;
}

TEST(SkeletonBlend, MixesEveryJointAndTheHipsByWeight)
{
    BodyPose a, b;
    // The arm is turned in a only and the leg in both poses, so the blend is tried against an
    // untouched joint as well.
    a.turn(UpperArmRight, {-80, 0, 0}).turn(UpperLegLeft, {20, 0, 0});
    b.turn(UpperLegLeft, {-40, 0, 0});
    b.hipsOffset = {0, -0.4f, 0.2f};
    struct Case {
        float weight;
        float arm, leg, hipsY;
    };
    // Halfway the arm goes from -80 to 0 and gives -40, and the leg from 20 to -40 and gives -10.
    // A weight outside 0 to 1 acts like the nearer end: -1 gives a, 2 gives b.
    for (Case c : {Case{0.0f, -80, 20, 0}, Case{0.5f, -40, -10, -0.2f}, Case{1.0f, 0, -40, -0.4f},
                   Case{-1.0f, -80, 20, 0}, Case{2.0f, 0, -40, -0.4f}}) {
        SCOPED_TRACE(c.weight);
        BodyPose mixed = blend(a, b, c.weight);
        // pitchOf returns signed degrees, so an arm at -80 does not read as 280.
        EXPECT_NEAR(pitchOf(mixed[UpperArmRight]), c.arm, 0.01f);
        EXPECT_NEAR(pitchOf(mixed[UpperLegLeft]), c.leg, 0.01f);
        EXPECT_NEAR(mixed.hipsOffset.y, c.hipsY, 1e-5f);
    }
}

TEST(SkeletonBlend, TakesTheShortWayRound)
{
    BodyPose a, b;
    // The two turns are 20 degrees apart by way of 180 and 340 the other way. A plain average of
    // the numbers would give 0, a head facing forward.
    a.turn(Head, {0, 170, 0});
    b.turn(Head, {0, -170, 0});
    glm::vec3 half = toEulerDegrees(blend(a, b, 0.5f)[Head]);
    EXPECT_NEAR(half.y, 180.0f, 0.1f) << "through the back, not the front";
}

TEST(SkeletonBlend, AnUpperBodyOverlayKeepsTheLegsAndHipsOfTheBase)
{
    BodyPose walking = locomotionPose(1.0f, 0.25f);
    BodyPose aiming = poseOf(Motion::AimPistol, 0.0f);
    BodyPose both = overlay(walking, aiming, BodyPart::UpperBody, 1.0f);
    for (std::size_t i = 0; i < boneCount; ++i) {
        Bone b = static_cast<Bone>(i);
        const glm::quat& want = belongsTo(b, BodyPart::UpperBody) ? aiming[b] : walking[b];
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped; 1 then means the same orientation.
        EXPECT_NEAR(std::abs(glm::dot(both[b], want)), 1.0f, 1e-5f) << nameOf(b);
    }
    EXPECT_EQ(both.hipsOffset, walking.hipsOffset);
}

TEST(SkeletonBlend, ACrossfadeEasesFromTheOldPoseToTheNewOne)
{
    BodyPose from, to;
    to.turn(UpperArmRight, {-90, 0, 0});
    Crossfade fade(0.25f);
    fade.restart(from);
    float last = 0.0f;
    // The fade lasts 0.25 s and each step is a quarter of it, a fraction that floats hold exactly.
    // Three steps lie inside the fade, and the fourth, after the loop, ends it.
    for (int i = 0; i < 3; ++i) {
        // Negated so that raising the arm from 0 to -90 counts upwards from 0 to 90.
        float arm = -pitchOf(fade.step(to, 0.0625f)[UpperArmRight]);
        EXPECT_GT(arm, last);
        EXPECT_LT(arm, 90.0f);
        last = arm;
    }
    EXPECT_NEAR(-pitchOf(fade.step(to, 0.0625f)[UpperArmRight]), 90.0f, 0.01f);
    EXPECT_FALSE(fade.fading());
}

TEST_F(SkeletonTest, ChangingStateBlendsInsteadOfJumping)
{
    SkeletonPoser& poser = person(0.2f);
    animator->play("Punch", 0, 0.45f);
    animator->setSpeed(0.0f);
    std::vector<float> reach;
    for (int i = 0; i < 14; ++i) {
        engine.frame(frameSeconds);
        reach.push_back(at(poser, HandRight).z);
    }
    EXPECT_LT(reach.front(), 0.3f) << "the first frame is still near the old pose";
    for (std::size_t i = 1; i < reach.size(); ++i)
        EXPECT_GE(reach[i], reach[i - 1] - 1e-4f) << "frame " << i;
    EXPECT_GT(reach.back(), 0.45f) << "the punch arrives once the fade is over";
}

TEST(SkeletonPace, MapsTheSpeedParameterToStandWalkRun)
{
    const LocomotionCue player{.parameter = "InputMagnitude", .walkAt = 0.5f, .runAt = 1.0f};
    const LocomotionCue enemy{.parameter = "Speed", .walkAt = 2.0f, .runAt = 4.5f};
    struct Case {
        LocomotionCue cue;
        float speed, pace;
    };
    for (Case c : {Case{player, 0.0f, 0.0f}, Case{player, 0.25f, 0.5f}, Case{player, 0.5f, 1.0f},
                   Case{player, 0.75f, 1.5f}, Case{player, 1.0f, 2.0f}, Case{player, 3.0f, 2.0f},
                   Case{enemy, -0.5f, 0.0f}, Case{enemy, 4.5f, 2.0f}, Case{enemy, 1.0f, 0.5f}}) {
        SCOPED_TRACE(c.cue.parameter + " " + std::to_string(c.speed));
        EXPECT_NEAR(paceOf(c.speed, c.cue), c.pace, 1e-5f);
    }
}

// --- feedback on the body ----------------------------------------------------

TEST_F(SkeletonTest, AKnockBackShovesTheHipsAndSpringsBack)
{
    SkeletonPoser& poser = person();
    animator->play("Move", 0);
    const glm::vec3 rest = at(poser, Hips);
    poser.knockBack({0, 0, -0.3f});
    engine.frame(frameSeconds);
    EXPECT_LT(at(poser, Hips).z, rest.z - 0.2f);
    playFrames(engine, 30);
    EXPECT_NEAR(at(poser, Hips).z, rest.z, 0.01f);
}

TEST_F(SkeletonTest, AFlashTintsTheShapesAndFadesBackToTheirOwnColours)
{
    SceneObject& o = world.create("Figure");
    auto& shirt = o.add<RenderShape>();
    shirt.colour = {0.1f, 0.2f, 0.9f, 1.0f};
    auto& flash = o.add<BodyFlash>();
    flash.shapes = {shirt};
    flash.colour = {1, 0, 0, 1};
    engine.frame(0.0f);

    flash.flash(0.2f);
    EXPECT_EQ(shirt.colour, glm::vec4(1, 0, 0, 1));
    engine.frame(0.1f);
    EXPECT_GT(shirt.colour.r, 0.4f);
    EXPECT_LT(shirt.colour.r, 0.7f);
    flash.flash(0.2f); // a second hit mid-flash must not take the tint for the shirt's own colour
    playFrames(engine, 3, 0.1f);
    EXPECT_EQ(shirt.colour, glm::vec4(0.1f, 0.2f, 0.9f, 1.0f));

    flash.flash(0.2f);
    o.setActive(false);
    EXPECT_EQ(shirt.colour, glm::vec4(0.1f, 0.2f, 0.9f, 1.0f)) << "hidden mid-flash, back in its own colours";
}

TEST_F(SkeletonTest, FarAwayRoundPartsBecomeBoxesAndSmallOnesGoUntilTheCameraComesBack)
{
    SceneObject& eye = world.create("Eye");
    eye.add<Camera>().isMain = true;
    SceneObject& figure = world.create("Figure");
    auto& head = figure.add<RenderShape>();
    head.shape = ShapeKind::Sphere;
    auto& eyeDot = world.create("EyeDot", &figure).add<RenderShape>();
    auto& detail = figure.add<BodyDetail>();
    detail.roundParts = {head};
    detail.smallParts = {eyeDot};
    struct Step {
        float distance;
        ShapeKind head;
        bool eyeShown;
    };
    for (Step step :
         {Step{5, ShapeKind::Sphere, true}, Step{40, ShapeKind::Box, false}, Step{10, ShapeKind::Sphere, true}}) {
        SCOPED_TRACE(step.distance);
        eye.transform().setPosition({0, 1.5f, -step.distance});
        engine.frame(frameSeconds);
        EXPECT_EQ(head.shape, step.head);
        EXPECT_EQ(eyeDot.enabled(), step.eyeShown);
    }
}

} // namespace
} // namespace dt::test
