#include "player_fixture.h"

#include "platform/character/camera_axis_input.h"
#include "platform/character/chase_camera.h"
#include "platform/character/third_person_camera.h"
#include "platform/character/third_person_controller.h"
#include "platform/character/third_person_input.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/render/render_shape.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_script.h"
#include "platform/ui/ui_rect.h"

namespace dt::test {
namespace {

class PlayerCharacterPackageTest : public PlayerTest {
protected:
    void SetUp() override
    {
        world.build([&] { buildScene(); });
        frames(10); // settle on the ground
    }
    void buildScene()
    {
        place("Ground", {0, -0.5f, 0}).add<Collider>(boxShape({200, 1, 200}));
        SceneObject& cam = place("PlayerCamera", {0, 2, -4});
        // Marked as the main camera as well, since the controller falls back to it when no follow
        // camera is set.
        cam.add<Camera>().isMain = true;
        follow = &cam.add<ThirdPersonCamera>();
        hero = &place("Hero");
        BodySettings settings;
        settings.mass = 70.0f;
        // With all three axes frozen, contacts cannot tip the capsule over; turning is left to the
        // controller.
        settings.freezeRotation = {true, true, true};
        hero->add<RigidBody>(settings);
        // 1.8 tall and centred at 0.9, so the object's origin is at the feet.
        hero->add<Collider>(capsuleShape(0.35f, 1.8f, Axis::Y, {0, 0.9f, 0}));
        anim = &animator(*hero);
        movement = &hero->add<ThirdPersonController>();
        movement->followCamera = *follow;
        reader = &hero->add<ThirdPersonInput>();
    }
    // An empty provider restores the engine's axes. Without this, a provider set by one test would
    // still answer in the next.
    void TearDown() override { camera_input::setAxisProvider({}); }

    void stick(float x, float y)
    {
        engine.input().setAxis("Horizontal", x);
        engine.input().setAxis("Vertical", y);
    }
    glm::vec3 heroAt() const { return hero->transform().position(); }
    glm::vec3 level(glm::vec3 v) const { return {v.x, 0.0f, v.z}; }
    // Holds the camera's facing still, so only movement is under test.
    void faceCamera(float yaw)
    {
        follow->setEnabled(false);
        follow->transform().setRotation(fromEulerDegrees({20, yaw, 0}));
    }

    ThirdPersonCamera* follow = nullptr;
    SceneObject* hero = nullptr;
    Animator* anim = nullptr;
    ThirdPersonController* movement = nullptr;
    ThirdPersonInput* reader = nullptr;
};

// The yaw is in degrees about the vertical axis. The stick's x is right and its y is forward;
// direction is the expected heading in the world.
struct MoveCase {
    const char* label;
    float cameraYaw;
    glm::vec2 stick;
    glm::vec3 direction;
};

// At a yaw of 90 the camera looks along +x, so its right-hand side is -z. At -90 it looks along
// -x, so pulling the stick back leads to +x.
const MoveCase moveCases[] = {
    {"ForwardWithTheCameraAlongZ", 0.0f, {0, 1}, {0, 0, 1}},
    {"ForwardWithTheCameraTurnedRight", 90.0f, {0, 1}, {1, 0, 0}},
    {"ForwardWithTheCameraTurnedAround", 180.0f, {0, 1}, {0, 0, -1}},
    {"RightWithTheCameraAlongZ", 0.0f, {1, 0}, {1, 0, 0}},
    {"RightWithTheCameraTurnedRight", 90.0f, {1, 0}, {0, 0, -1}},
    {"BackWithTheCameraTurnedLeft", -90.0f, {0, -1}, {1, 0, 0}},
};

class PlayerCharacterMoveTest : public PlayerCharacterPackageTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PlayerCharacterMoveTest, MovesRelativeToTheCameraAndTurnsThatWay)
{
    const MoveCase& c = GetParam();
    faceCamera(c.cameraYaw);
    glm::vec3 start = heroAt();
    stick(c.stick.x, c.stick.y);
    advance(1.0f);

    glm::vec3 moved = level(heroAt() - start);
    // Has to come before normalize(), which has no meaning for a hero that has not moved.
    ASSERT_GT(glm::length(moved), 2.0f);
    EXPECT_NEAR(glm::dot(glm::normalize(moved), c.direction), 1.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(hero->transform().forward(), c.direction), 1.0f, 1e-3f);
    EXPECT_NEAR(heroAt().y, start.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(PlayerCharacterPackage, PlayerCharacterMoveTest, ::testing::ValuesIn(moveCases),
                         [](const auto& info) { return std::string(info.param.label); });

struct SpeedCase {
    const char* label;
    float stick;
    float speed;
};

const SpeedCase speedCases[] = {
    {"HalfAStickWalks", 0.5f, 2.0f},
    {"AFullStickRuns", 1.0f, 5.5f},
    {"InBetweenBlends", 0.75f, 3.75f},
    {"AQuarterCreeps", 0.25f, 1.0f},
};

class PlayerCharacterSpeedTest : public PlayerCharacterPackageTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PlayerCharacterSpeedTest, WalksAndRunsByHowFarTheStickIsPushed)
{
    const SpeedCase& c = GetParam();
    faceCamera(0.0f);
    stick(0.0f, c.stick);
    advance(0.5f);
    EXPECT_NEAR(glm::length(level(hero->get<RigidBody>()->velocity())), c.speed, 0.05f);
    EXPECT_FLOAT_EQ(anim->getFloat("InputMagnitude"), c.stick);
}

INSTANTIATE_TEST_SUITE_P(PlayerCharacterPackage, PlayerCharacterSpeedTest, ::testing::ValuesIn(speedCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerCharacterPackageTest, JumpLeavesTheGroundOnceAndIsIgnoredInTheAir)
{
    // The highest point over 1.5 s, pressing Jump again at `againAfter` seconds.
    auto peakOfAJump = [&](float againAfter) {
        float ground = heroAt().y;
        float peak = ground;
        world.call(*movement, "Jump");
        for (int i = 0; i < 90; ++i) {
            // Counted in frames: 0.3 s is frame 18, while the hero is still rising. 10 s would be
            // frame 600, beyond the 90 that run, so that call makes a single jump.
            if (i == static_cast<int>(againAfter * 60))
                world.call(*movement, "Jump");
            frame();
            peak = std::max(peak, heroAt().y);
        }
        return peak - ground;
    };
    // The loop's 1.5 s outlasts the whole flight of about one second, so the hero is back on the
    // ground before the next jump is measured.
    const float single = peakOfAJump(10.0f);
    const float rest = heroAt().y;
    EXPECT_GT(single, 0.8f) << "jumpSpeed 5 under gravity climbs about 1.25";
    EXPECT_LT(single, 1.6f);
    const float pressedMidAir = peakOfAJump(0.3f);
    EXPECT_NEAR(pressedMidAir, single, 0.05f) << "no second jump from the air";
    EXPECT_NEAR(heroAt().y, rest, 0.05f) << "back on the ground";

    movement->setEnabled(false);
    // Pressed while off and then switched on again: a press that had been stored would lift the
    // hero now.
    world.call(*movement, "Jump");
    movement->setEnabled(true);
    float before = heroAt().y;
    advance(0.3f);
    EXPECT_NEAR(heroAt().y, before, 0.05f) << "a press while switched off is dropped";
}

TEST_F(PlayerCharacterPackageTest, ADiagonalStickIsNoFasterThanAStraightOne)
{
    faceCamera(0.0f);
    // The stick's length here is about 1.41. It is held to 1, so the hero runs at runSpeed and no
    // faster.
    stick(1.0f, 1.0f);
    advance(0.5f);
    EXPECT_NEAR(glm::length(level(hero->get<RigidBody>()->velocity())), movement->runSpeed, 0.05f);
    EXPECT_FLOAT_EQ(anim->getFloat("InputMagnitude"), 1.0f);
}

TEST_F(PlayerCharacterPackageTest, TurnsAtItsTurnSpeed)
{
    faceCamera(0.0f);
    movement->turnSpeed = 90.0f;
    stick(0.0f, -1.0f); // straight back: half a turn away
    advance(1.0f);
    float yaw = hero->transform().eulerAngles().y;
    // One second at 90 degrees per second covers half of the 180 to go. Either way round is fine,
    // so 270 is folded to -90 and the sign dropped.
    EXPECT_NEAR(std::abs(std::remainder(yaw, 360.0f)), 90.0f, 3.0f);
}

TEST_F(PlayerCharacterPackageTest, NoInputStandsStill)
{
    faceCamera(0.0f);
    glm::vec3 start = heroAt();
    advance(1.0f);
    EXPECT_LT(glm::length(level(heroAt() - start)), 1e-3f);
    EXPECT_FLOAT_EQ(anim->getFloat("InputMagnitude"), 0.0f);
}

TEST_F(PlayerCharacterPackageTest, TheInputReaderSwitchedOffStopsMovement)
{
    faceCamera(0.0f);
    stick(0.0f, 1.0f);
    advance(0.5f);
    reader->setEnabled(false);
    // A few frames let the body come to rest before its position is noted. The stick stays pushed
    // all the while, so it is the reader being off that stops the hero.
    frames(3);
    glm::vec3 stopped = heroAt();
    advance(1.0f);
    EXPECT_LT(glm::length(level(heroAt() - stopped)), 1e-3f);
    EXPECT_FLOAT_EQ(anim->getFloat("InputMagnitude"), 0.0f);

    // Nothing new is pushed; the stick still held is enough to start the hero again.
    reader->setEnabled(true);
    advance(0.5f);
    EXPECT_GT(glm::length(level(heroAt() - stopped)), 1.0f);
}

TEST_F(PlayerCharacterPackageTest, CodeCanSteerWhileTheReaderIsOff)
{
    faceCamera(0.0f);
    // The reader has to be off, or it would replace the input set below with the idle stick. One
    // call is enough: the value holds for the whole half second.
    reader->setEnabled(false);
    movement->setMoveInput({1.0f, 0.0f});
    advance(0.5f);
    EXPECT_GT(heroAt().x, 1.0f);
}

TEST_F(PlayerCharacterPackageTest, TheControllerSwitchedOffStopsOnTheSpot)
{
    faceCamera(0.0f);
    stick(0.0f, 1.0f);
    advance(0.5f);
    movement->setEnabled(false);
    // Read before any frame has passed, so the controller clears the animator as it is switched
    // off.
    EXPECT_FLOAT_EQ(anim->getFloat("InputMagnitude"), 0.0f);
    frames(2);
    glm::vec3 stopped = heroAt();
    advance(1.0f);
    EXPECT_LT(glm::length(level(heroAt() - stopped)), 0.01f);

    movement->setEnabled(true);
    advance(0.5f);
    EXPECT_GT(glm::length(level(heroAt() - stopped)), 1.0f);
}

TEST_F(PlayerCharacterPackageTest, AKinematicBodyIsLeftToWhoeverMovesIt)
{
    faceCamera(0.0f);
    hero->get<RigidBody>()->setKinematic(true);
    glm::vec3 start = heroAt();
    stick(0.0f, 1.0f);
    advance(0.5f);
    // Exact equality is meant: the controller must not touch a kinematic body at all, not even by
    // a rounding error.
    EXPECT_EQ(heroAt(), start);
}

TEST_F(PlayerCharacterPackageTest, WithoutAFollowCameraMovesRelativeToTheMainCamera)
{
    movement->followCamera = nullptr;
    // This switches off the follow behaviour while the main Camera on the same object stays,
    // turned to look along +x.
    faceCamera(90.0f);
    stick(0.0f, 1.0f);
    advance(0.5f);
    EXPECT_GT(heroAt().x, 1.0f);
    EXPECT_NEAR(heroAt().z, 0.0f, 1e-2f);
}

TEST_F(PlayerCharacterPackageTest, AnEnabledControllerIsWhatTheCameraFollows)
{
    EXPECT_EQ(follow->target.get(), hero);
    SceneObject& other = place("Other");
    // Kept inactive while followCamera is assigned, because a controller claims the camera at the
    // moment it is enabled.
    other.setActive(false);
    other.add<ThirdPersonController>().followCamera = *follow;
    other.setActive(true);
    EXPECT_EQ(follow->target.get(), &other);
}

// --- follow camera ---

TEST_F(PlayerCharacterPackageTest, CameraSitsBehindAndAboveItsTarget)
{
    hero->transform().setPosition({3, 0, 3});
    advance(0.2f);
    // The point the camera looks at is currentHeight above the feet. The eye must be
    // currentDistance away from it and face it.
    glm::vec3 pivot = heroAt() + glm::vec3(0, follow->currentHeight(), 0);
    glm::vec3 at = follow->transform().position();
    EXPECT_NEAR(glm::distance(at, pivot), follow->currentDistance(), 1e-3f);
    EXPECT_NEAR(glm::dot(follow->transform().forward(), glm::normalize(pivot - at)), 1.0f, 1e-4f);
}

struct EaseCase {
    const char* label;
    // Member pointers let one test body cover all three pairs: the goal is a field that gets
    // written, the current value a getter that follows it.
    float ThirdPersonCamera::*goal;
    float (ThirdPersonCamera::*current)() const;
    float from;
    float to;
};

const EaseCase easeCases[] = {
    {"Distance", &ThirdPersonCamera::defaultDistance, &ThirdPersonCamera::currentDistance, 2.5f, 1.2f},
    {"Height", &ThirdPersonCamera::height, &ThirdPersonCamera::currentHeight, 1.4f, 1.6f},
    {"RightOffset", &ThirdPersonCamera::rightOffset, &ThirdPersonCamera::currentRightOffset, 0.0f, 0.6f},
};

class PlayerCameraEaseTest : public PlayerCharacterPackageTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(PlayerCameraEaseTest, NewValuesAreEasedTowardNotJumpedTo)
{
    const EaseCase& c = GetParam();
    // The from column has to match the camera's default values; a changed default shows up here
    // first.
    EXPECT_FLOAT_EQ((follow->*c.current)(), c.from);
    follow->*c.goal = c.to;
    float previousGap = std::abs(c.to - c.from);
    for (int i = 0; i < 20; ++i) {
        frame();
        float gap = std::abs(c.to - (follow->*c.current)());
        // The gap has to shrink every frame yet never close within the twenty: a jump would fail
        // the second check, a stall the first. For the distance it starts at 2.5 - 1.2 = 1.3.
        EXPECT_LT(gap, previousGap) << i;
        EXPECT_GT(gap, 0.0f) << i;
        previousGap = gap;
    }
    advance(2.0f);
    EXPECT_NEAR((follow->*c.current)(), c.to, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(PlayerCharacterPackage, PlayerCameraEaseTest, ::testing::ValuesIn(easeCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerCharacterPackageTest, SnapJumpsStraightToTheGoals)
{
    follow->defaultDistance = 4.0f;
    follow->snap();
    // No frame runs after snap(), so it must set the current values itself.
    EXPECT_FLOAT_EQ(follow->currentDistance(), 4.0f);
}

TEST_F(PlayerCharacterPackageTest, LookAxesOrbitThroughTheGlobalProvider)
{
    float yaw = follow->yaw();
    float pitch = follow->pitch();
    camera_input::setAxisProvider([](const Input&, std::string_view axis) { return axis == "Mouse X" ? 0.5f : 0.0f; });
    frame();
    EXPECT_NEAR(follow->yaw() - yaw, 0.5f * follow->yawSpeed / 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(follow->pitch(), pitch);

    camera_input::setAxisProvider({});
    engine.input().setAxis("Mouse Y", 1.0f);
    frame();
    EXPECT_NEAR(follow->pitch() - pitch, -follow->pitchSpeed / 60.0f, 1e-3f);
}

TEST_F(PlayerCharacterPackageTest, PitchStaysWithinItsLimits)
{
    engine.input().setAxis("Mouse Y", -1.0f);
    advance(3.0f);
    EXPECT_FLOAT_EQ(follow->pitch(), follow->maxPitch);
    engine.input().setAxis("Mouse Y", 1.0f);
    advance(3.0f);
    EXPECT_FLOAT_EQ(follow->pitch(), follow->minPitch);
}

TEST_F(PlayerCharacterPackageTest, ASwitchedOffCameraStaysPutAndResumesFromItsView)
{
    engine.input().setAxis("Mouse X", 1.0f);
    advance(0.2f);
    engine.input().setAxis("Mouse X", 0.0f);
    frame();
    follow->setEnabled(false);
    Pose before = follow->transform().pose();
    hero->transform().setPosition({10, 0, 10});
    advance(0.5f);
    EXPECT_EQ(follow->transform().position(), before.position);

    float yaw = follow->transform().eulerAngles().y;
    follow->setEnabled(true);
    frame();
    EXPECT_NEAR(std::remainder(follow->yaw() - yaw, 360.0f), 0.0f, 1e-2f);
}

TEST_F(PlayerCharacterPackageTest, LookingAlongTheTargetCutsBehindHimAtTheStartingTilt)
{
    const float startPitch = follow->pitch();
    engine.input().setAxis("Mouse X", 1.0f);
    engine.input().setAxis("Mouse Y", -1.0f);
    advance(0.2f);
    engine.input().setAxis("Mouse X", 0.0f);
    engine.input().setAxis("Mouse Y", 0.0f);
    ASSERT_GT(std::abs(std::remainder(follow->yaw() - 90.0f, 360.0f)), 10.0f);
    ASSERT_NE(follow->pitch(), startPitch);
    hero->transform().setRotation(fromEulerDegrees({0, 90, 0}));

    follow->LookAlongTarget();
    frame();
    EXPECT_NEAR(std::remainder(follow->yaw() - 90.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(follow->pitch(), startPitch);
    const glm::vec3 behind = heroAt() - follow->transform().position();
    EXPECT_GT(behind.x, 1.0f) << "the eye sits behind a hero facing +x";
}

TEST_F(PlayerCharacterPackageTest, TheFramingPutsTheEyeBackAndOverTheRightShoulder)
{
    follow->distanceScale = 2.0f;
    follow->framingHeight = 0.3f;
    follow->shoulderOffset = 0.5f;
    advance(3.0f);
    glm::vec3 eye = follow->transform().position() - heroAt();
    EXPECT_NEAR(eye.x, 0.5f, 1e-3f);
    EXPECT_NEAR(eye.y, follow->currentHeight() + 0.3f, 1e-3f);
    EXPECT_NEAR(eye.z, -follow->currentDistance() * 2.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(follow->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f)
        << "looks ahead, past the shoulder";
}

TEST_F(PlayerCharacterPackageTest, ACloserStanceComesCloserInTheSameMeasureUnderTheFraming)
{
    follow->distanceScale = 1.9f;
    advance(3.0f);
    const float normal = heroAt().z - follow->transform().position().z;
    follow->defaultDistance = 1.2f; // the aim stance
    advance(3.0f);
    const float aiming = heroAt().z - follow->transform().position().z;
    EXPECT_NEAR(aiming / normal, 1.2f / 2.5f, 0.02f) << "the framing does not eat the aim's zoom";
}

TEST_F(PlayerCharacterPackageTest, PulledInCloseTheEyeRisesOverTheHead)
{
    hero->setLayer(8);
    follow->distanceScale = 1.8f;
    advance(3.0f);
    const float openHeight = follow->transform().position().y;
    SceneObject& wall = place("WallJustBehind", heroAt() + glm::vec3(0, 1.4f, -0.8f));
    wall.add<Collider>(boxShape({4, 6, 0.3f}));
    frame();
    EXPECT_LT(follow->shownDistance(), 0.7f);
    EXPECT_GT(follow->transform().position().y, openHeight + 0.2f) << "looks over the head, not out of it";
}

TEST_F(PlayerCharacterPackageTest, SomeoneBetweenTheEyeAndTheCharacterPullsTheEyeInFrontOfHim)
{
    hero->setLayer(8);
    follow->distanceScale = 1.8f;
    follow->shoulderOffset = 0.75f;
    advance(3.0f);
    // Off the shoulder's line, on the line of sight to the head.
    const glm::vec3 eye = follow->transform().position();
    const glm::vec3 head = heroAt() + glm::vec3(0, follow->currentHeight(), 0);
    SceneObject& person = place("Passerby", glm::mix(head, eye, 0.5f));
    person.add<Collider>(boxShape({0.2f, 1.8f, 0.2f}));
    frame();
    EXPECT_LT(follow->shownDistance(), 2.3f);
}

// Something standing 2 m behind the hero, in the way of a 4.5 m view.
struct BlockerCase {
    const char* label;
    float mass; // 0: a static wall
    const char* tag;
    bool blocks;
};

const BlockerCase blockerCases[] = {
    {"AWall", 0.0f, "Untagged", true},
    {"ACar", 1200.0f, "TrafficCar", true},
    {"ABulletShell", 0.02f, "Untagged", false},
    // People are seen through instead: they never pull the eye into their heads.
    {"APasserBy", 70.0f, "Pedestrains", false},
};

class PlayerCameraObstacleTest : public PlayerCharacterPackageTest, public ::testing::WithParamInterface<BlockerCase> {
protected:
    SceneObject& blocker(glm::vec3 at)
    {
        const BlockerCase& c = GetParam();
        SceneObject& b = place("Blocker", at);
        b.setTag(c.tag);
        b.add<Collider>(boxShape({3, 3, 0.4f}));
        if (c.mass > 0.0f) {
            BodySettings body;
            body.mass = c.mass;
            // People and traffic are carried by their own code; loose bits drift freely.
            body.kinematic = c.mass > 1.0f;
            body.useGravity = false;
            b.add<RigidBody>(body);
        }
        return b;
    }
    float eyeBehind() const { return follow->transform().position().z - heroAt().z; }
};

TEST_P(PlayerCameraObstacleTest, ThingsInTheWayPullTheEyeInFrontOfThem)
{
    const BlockerCase& c = GetParam();
    hero->setLayer(8);
    follow->distanceScale = 1.8f;
    follow->seeThroughTags = {"Pedestrains"};
    advance(3.0f);
    SceneObject& b = blocker(heroAt() + glm::vec3(0, 1.4f, -2.0f));
    frame();
    if (!c.blocks) {
        EXPECT_NEAR(eyeBehind(), -4.5f, 1e-2f);
        return;
    }
    EXPECT_GT(eyeBehind(), -1.8f) << "in front of the blocker from the first frame";
    EXPECT_LT(eyeBehind(), 0.0f);

    b.setActive(false);
    frame();
    EXPECT_GT(eyeBehind(), -4.4f) << "eases back out rather than jumping";
    advance(3.0f);
    EXPECT_NEAR(eyeBehind(), -4.5f, 2e-2f);
}

// A car or a passer-by crossing behind him while he stands still: once it has
// gone by, the eye is back out within a second, without his moving.
TEST_P(PlayerCameraObstacleTest, OnceItHasPassedTheEyeIsBackOutWithinASecond)
{
    hero->setLayer(8);
    follow->distanceScale = 1.8f;
    follow->seeThroughTags = {"Pedestrains"};
    advance(3.0f);
    const glm::vec3 heroStands = heroAt();
    SceneObject& b = blocker(heroAt() + glm::vec3(-6.0f, 1.4f, -2.0f));
    // Across the view at 8 m a second, from left to right of it.
    for (int i = 0; i < framesIn(1.5f); ++i) {
        b.transform().setPosition(b.transform().position() + glm::vec3(8.0f * frameSeconds, 0, 0));
        frame();
    }
    advance(1.0f);
    EXPECT_LT(glm::distance(heroAt(), heroStands), 0.05f) << "he stood still";
    EXPECT_NEAR(eyeBehind(), -4.5f, 0.1f);
}

// A person right in the way is drawn see-through while there, and as before
// once he has gone; a wall is never see-through.
TEST_P(PlayerCameraObstacleTest, OnlyPeopleInTheWayAreSeenThrough)
{
    const BlockerCase& c = GetParam();
    hero->setLayer(8);
    follow->distanceScale = 1.8f;
    follow->seeThroughTags = {"Pedestrains"};
    advance(3.0f);
    SceneObject& b = blocker(heroAt() + glm::vec3(0, 1.4f, -2.0f));
    RenderShape& look = world.create("Body", &b).add<RenderShape>();
    look.colour = {0.2f, 0.4f, 0.6f, 1.0f};
    frame();
    const bool person = std::string(c.tag) == "Pedestrains";
    if (person)
        EXPECT_LT(look.drawnColour().a, 0.6f);
    else
        EXPECT_EQ(look.drawnColour().a, 1.0f);
    EXPECT_EQ(look.colour, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f)) << "its own colour is left alone";
    b.transform().setPosition(heroAt() + glm::vec3(10.0f, 1.4f, 10.0f));
    frames(2);
    EXPECT_EQ(look.drawnColour(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

// Someone close behind him, hidden by his body from the close aiming eye
// over his shoulder: he is drawn see-through while that lasts, so the one
// behind shows.
TEST_F(PlayerCharacterPackageTest, SomeoneHiddenBehindHimShowsThroughHim)
{
    hero->setLayer(8);
    follow->distanceScale = 1.9f;
    follow->shoulderOffset = 0.75f;
    follow->defaultDistance = 1.2f;
    follow->height = 1.6f;
    follow->rightOffset = 0.6f;
    follow->snap();
    follow->seeThroughTags = {"Pedestrains"};
    RenderShape& body = world.create("Body", hero).add<RenderShape>();
    advance(3.0f);
    EXPECT_EQ(body.drawnColour().a, 1.0f);
    const glm::vec3 eye = follow->transform().position();
    const glm::vec3 chest = heroAt() + glm::vec3(0, 1.2f, 0);
    SceneObject& target = place("Target", chest + glm::normalize(chest - eye) * 2.0f - glm::vec3(0, 0.3f, 0));
    target.setTag("Pedestrains");
    target.add<Collider>(capsuleShape(0.3f, 1.8f, Axis::Y));
    BodySettings carried;
    carried.kinematic = true;
    carried.mass = 70.0f;
    target.add<RigidBody>(carried);
    frame();
    EXPECT_LT(body.drawnColour().a, 0.6f);
    target.transform().setPosition(heroAt() + glm::vec3(8.0f, 0.9f, 8.0f));
    frames(2);
    EXPECT_EQ(body.drawnColour().a, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(PlayerCharacterPackage, PlayerCameraObstacleTest, ::testing::ValuesIn(blockerCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A car facing +z with a chase view behind it; its own body never blocks.
class ChaseViewTest : public PlayerTest {
protected:
    void SetUp() override
    {
        world.build([&] {
            car = &place("Car", {0, 0, 0});
            // A part on the car's own object, as the cars are built: its tailgate.
            car->add<Collider>(boxShape({1.8f, 1.2f, 0.1f}, {0, 1.0f, -2.0f}));
            SceneObject& body = place("Body", {0, 0.7f, 0}, car);
            body.add<Collider>(boxShape({1.8f, 1.4f, 4.2f}));
            // A load bed's walls, tailgate and the like: many parts of its own on one line of sight.
            for (int i = 0; i < 7; ++i)
                place("BedWall", {0, 1.5f, -0.3f - 0.3f * static_cast<float>(i)}, car)
                    .add<Collider>(boxShape({1.8f, 0.6f, 0.05f}));
            chase = &place("VehicleCamera", {0, 2.6f, -7}).add<ChaseCamera>();
            chase->target = *car;
        });
        frames(30);
    }
    float behind() const { return -chase->transform().position().z; }
    SceneObject* car = nullptr;
    ChaseCamera* chase = nullptr;
};

TEST_F(ChaseViewTest, AWallBehindTheCarPullsTheViewInFrontOfItAndItEasesBackOut)
{
    EXPECT_NEAR(behind(), chase->distance, 0.05f) << "the car's own body does not block";
    SceneObject& wall = place("BuildingCorner", {0, 2, -4.5f});
    wall.add<Collider>(boxShape({6, 6, 0.5f}));
    frame();
    EXPECT_LT(behind(), 4.25f) << "in front of the wall from the first frame";
    EXPECT_GT(behind(), 2.0f);
    wall.setActive(false);
    frame();
    EXPECT_LT(behind(), 5.0f) << "eases back out rather than jumping";
    frames(180);
    EXPECT_NEAR(behind(), chase->distance, 0.05f);
}

TEST_F(PlayerCharacterPackageTest, ACarRoofHidingTheCharactersMiddlePullsTheEyeInToo)
{
    hero->setLayer(8);
    follow->distanceScale = 1.8f;
    advance(3.0f);
    const float open = follow->shownDistance();
    // Low and thin: below the line to his head, across the line to his middle.
    const glm::vec3 eye = follow->transform().position();
    const glm::vec3 middle = heroAt() + glm::vec3(0, 0.5f * follow->currentHeight(), 0);
    SceneObject& roof = place("PassingCarRoof", glm::mix(middle, eye, 0.5f));
    roof.add<Collider>(boxShape({4, 0.2f, 0.3f}));
    frame();
    EXPECT_LT(follow->shownDistance(), open - 1.0f);
}

TEST_F(PlayerCharacterPackageTest, TheFollowedCharactersOwnLayerNeverBlocks)
{
    hero->setLayer(8);
    // Stands 1 behind the hero at pivot height, right in the line of sight. Sharing the hero's
    // layer is what keeps it from pulling the eye in.
    SceneObject& own = place("OwnBackpack", heroAt() + glm::vec3(0, 1.4f, -1.0f));
    own.setLayer(8);
    own.add<Collider>(boxShape({1, 1, 0.4f}));
    advance(0.5f);
    EXPECT_NEAR(follow->shownDistance(), follow->currentDistance(), 1e-3f);
}

TEST_F(PlayerCharacterPackageTest, TheDefaultProviderReadsTheEngineAxes)
{
    engine.input().setAxis("Mouse X", 0.25f);
    EXPECT_FLOAT_EQ(camera_input::axis(engine.input(), "Mouse X"), 0.25f);
    camera_input::setAxisProvider([](const Input&, std::string_view) { return 7.0f; });
    EXPECT_FLOAT_EQ(camera_input::axis(engine.input(), "Mouse X"), 7.0f);
}

// --- hold button ---

// Counts the calls of its one bound operation.
class CallCounter : public Component {
public:
    static void bindOperations(OperationTable& t) { t.add("Count", &CallCounter::Count); }
    void Count() { ++calls; }
    int calls = 0;
};

class PlayerHoldButtonTest : public PlayerTest {
protected:
    void SetUp() override
    {
        SceneObject& canvas = place("Canvas");
        canvas.add<Canvas>();
        canvas.add<UiRect>();
        button = &place("ShootBtn", {}, &canvas);
        button->add<UiRect>();
        button->add<Image>();
        hold = &button->add<HoldButton>();
        // Press and release get separate counters, so bindings that were mixed up would show.
        presses = &place("Presses").add<CallCounter>();
        releases = &place("Releases").add<CallCounter>();
        hold->onPress.push_back({Ref<Component>(*presses), "Count", {}});
        hold->onRelease.push_back({Ref<Component>(*releases), "Count", {}});
        frame();
    }
    // Pressed at the centre of the laid-out rectangle, which comes from the canvas and UiRect
    // built in the set-up.
    void down() { pointerDown(*button, layoutRectOf(*button).center()); }
    void up() { pointerUp(*button); }

    SceneObject* button = nullptr;
    HoldButton* hold = nullptr;
    CallCounter* presses = nullptr;
    CallCounter* releases = nullptr;
};

TEST_F(PlayerHoldButtonTest, PressAndReleaseCallTheirOwnBindings)
{
    down();
    EXPECT_EQ(presses->calls, 1);
    EXPECT_EQ(releases->calls, 0);
    EXPECT_TRUE(hold->held());
    up();
    EXPECT_EQ(presses->calls, 1);
    EXPECT_EQ(releases->calls, 1);
    EXPECT_FALSE(hold->held());
}

TEST_F(PlayerHoldButtonTest, HiddenWhileHeldItLetsGoOnce)
{
    down();
    button->setActive(false);
    // Hiding the button releases it at once, without a frame, so whatever it was holding does not
    // stay on.
    EXPECT_EQ(releases->calls, 1);
    // The finger lifts after the button has already let go, and this must not count as a second
    // release.
    up();
    EXPECT_EQ(releases->calls, 1);
}

TEST_F(PlayerHoldButtonTest, NotInteractableIgnoresThePointer)
{
    hold->interactable = false;
    down();
    up();
    EXPECT_EQ(presses->calls, 0);
    // A press that was ignored must not cause a release either.
    EXPECT_EQ(releases->calls, 0);
}

} // namespace
} // namespace dt::test
