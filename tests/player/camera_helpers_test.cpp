#include "player_fixture.h"

#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/screen.h"
#include "player/camera_movement.h"
#include "player/follow_player.h"
#include "player/player.h"
#include "player/target_look_at.h"

namespace dt::test {
namespace {

class CameraHelpersTest : public PlayerTest {
protected:
    glm::vec3 at(const SceneObject& o) const { return o.transform().position(); }
    glm::vec3 forward(const SceneObject& o) const { return o.transform().forward(); }
    // A point across the screen, 0..1 of its width, halfway up.
    glm::vec2 across(float x) { return {x * engine.screen().size().x, engine.screen().size().y * 0.5f}; }
};

// Each axis is checked separately, so a failure shows which coordinate is off.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// --- Player ---

struct DriveCase {
    const char* label;
    float startYaw;
    glm::vec2 axes; // Horizontal, Vertical
    // Offset from the origin, where the car starts. Starting at yaw 90, a full Vertical axis gives
    // (20, 0, 0), while -0.5 at yaw 0 gives (0, 0, -10).
    glm::vec3 moved;
    float yaw;
};

// One second at the defaults: 20 units a second, 30 degrees a second.
const DriveCase driveCases[] = {
    {"VerticalMovesAlongItsForward", 0, {0, 1}, {0, 0, 20}, 0},
    {"BackwardsOnANegativeAxis", 0, {0, -0.5f}, {0, 0, -10}, 0},
    {"ForwardIsItsOwnNotTheWorlds", 90, {0, 1}, {20, 0, 0}, 90},
    {"HorizontalTurnsOnTheSpot", 0, {1, 0}, {0, 0, 0}, 30},
    {"LeftTurnsTheOtherWay", 0, {-1, 0}, {0, 0, 0}, -30},
};

class PlayerDriveTest : public CameraHelpersTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(PlayerDriveTest, TheAxesDriveAPlainObject)
{
    const DriveCase& c = GetParam();
    SceneObject* car = nullptr;
    world.build([&] {
        car = &place("Plain");
        car->transform().setRotation(fromEulerDegrees({0, c.startYaw, 0}));
        car->add<Player>();
    });
    engine.input().setAxis("Horizontal", c.axes.x);
    engine.input().setAxis("Vertical", c.axes.y);
    advance(1.0f);
    // Turning while moving bends the path; the straight cases are exact.
    expectNear(at(*car), c.moved, 0.05f);
    EXPECT_NEAR(std::remainder(car->transform().eulerAngles().y - c.yaw, 360.0f), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(CameraHelpers, PlayerDriveTest, ::testing::ValuesIn(driveCases),
                         [](const auto& info) { return std::string(info.param.label); });

// --- CameraMovement ---

class CameraMovementTest : public CameraHelpersTest {
protected:
    void SetUp() override
    {
        world.build([&] {
            target = &place("Target", {5, 1, 5});
            view = &place("View", {3, 8, -2});
            auto& cam = view->add<Camera>();
            orbit = &place("Orbit").add<CameraMovement>();
            orbit->cam = cam;
            orbit->target = *target;
        });
        frame();
    }
    void pointer(float x, bool down)
    {
        engine.input().setPointer(across(x), down);
        frame();
    }

    SceneObject* target = nullptr;
    SceneObject* view = nullptr;
    CameraMovement* orbit = nullptr;
};

TEST_F(CameraMovementTest, NothingHappensUntilThePointerGoesDown)
{
    engine.input().setPointer(across(0.9f), false);
    frames(3);
    expectNear(at(*view), {3, 8, -2});

    // Held since before the helper woke: no press was seen, so no position to turn from.
    orbit->setEnabled(false);
    pointer(0.2f, true);
    orbit->setEnabled(true);
    pointer(0.8f, true);
    expectNear(at(*view), {3, 8, -2});
}

TEST_F(CameraMovementTest, APressWithoutSidewaysMovementOnlyPlacesTheCameraAtItsDistance)
{
    pointer(0.5f, true);
    // The same position again means a drag of zero, so the yaw stays 0 and the camera lands at (5,
    // 1, -5), ten units behind the target and looking along +z.
    pointer(0.5f, true);
    expectNear(at(*view), at(*target) - glm::vec3(0, 0, 10));
    expectNear(forward(*view), {0, 0, 1});
}

struct OrbitCase {
    const char* label;
    float from;
    float to;
    // Signed turn for the drag, 180 degrees for the full width: (0.75 - 0.25) * 180 = 90, and (0.4
    // - 0.6) * 180 = -36.
    float degrees;
};

const OrbitCase orbitCases[] = {
    {"HalfTheWidthRightIsAQuarterTurn", 0.25f, 0.75f, 90},
    {"TheWholeWidthIsHalfATurn", 0.0f, 1.0f, 180},
    {"LeftwardsTurnsBack", 0.6f, 0.4f, -36},
};

class CameraMovementOrbitTest : public CameraMovementTest, public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(CameraMovementOrbitTest, DraggingOrbitsTheCameraAroundItsTarget)
{
    const OrbitCase& c = GetParam();
    pointer(c.from, true);
    pointer(c.to, true);
    float radians = glm::radians(c.degrees);
    // Level direction for that yaw. The quarter turn gives (1, 0, 0), which puts the camera at (5,
    // 1, 5) - (10, 0, 0) = (-5, 1, 5).
    glm::vec3 facing{std::sin(radians), 0, std::cos(radians)};
    expectNear(forward(*view), facing);
    expectNear(at(*view), at(*target) - facing * 10.0f);
    EXPECT_NEAR(glm::distance(at(*view), at(*target)), orbit->distanceToTarget, 1e-3f);

    // Let go: the camera stays; the next press starts from where it is.
    pointer(c.to, false);
    pointer(0.1f, false);
    expectNear(forward(*view), facing);
    // The pointer moved to 0.1 while it was up. If the old drag position were still in use, the
    // first case would jump from 0.75 to 0.1 and turn by -117 degrees on this press.
    pointer(0.1f, true);
    expectNear(forward(*view), facing);
}

INSTANTIATE_TEST_SUITE_P(CameraHelpers, CameraMovementOrbitTest, ::testing::ValuesIn(orbitCases),
                         [](const auto& info) { return std::string(info.param.label); });

// --- TargetLookAt ---

TEST(TargetLookAtTag, IsTheParkingPlaceTag) { EXPECT_STREQ(TargetLookAt::parkingTag, "parkingpark"); }

class TargetLookAtTest : public CameraHelpersTest {
protected:
    void SetUp() override
    {
        world.build([&] {
            // The arrow is at height 2, like the parking place in the next test, so the directions
            // expected there are level.
            arrow = &place("Arrow", {0, 2, 0});
            marker = &place("ArrowTarget");
            pointer = &place("Pointer").add<TargetLookAt>();
            pointer->Arrow = *arrow;
            pointer->Target = *marker;
        });
    }
    SceneObject* arrow = nullptr;
    SceneObject* marker = nullptr;
    TargetLookAt* pointer = nullptr;
};

TEST_F(TargetLookAtTest, TheArrowFollowsTheParkingPlaceWhereverItIs)
{
    // Placed after the pointer was built, so it has to be found by its tag while frames run. The
    // marker takes its position, and the arrow at (0, 2, 0) then faces (10, 0, 0), which is +x.
    SceneObject& parking = place("Parking", {10, 2, 0});
    parking.setTag("parkingpark");
    frame();
    expectNear(at(*marker), {10, 2, 0});
    expectNear(forward(*arrow), {1, 0, 0});

    parking.transform().setPosition({0, 2, -30});
    frame();
    expectNear(at(*marker), {0, 2, -30});
    expectNear(forward(*arrow), {0, 0, -1});
}

TEST_F(TargetLookAtTest, WithoutAParkingPlaceItSaysSoOnceAndPointsNowhere)
{
    SceneObject& hidden = place("HiddenParking", {10, 0, 0});
    hidden.setTag("parkingpark");
    // An inactive object does not count as found even though its tag matches, so the marker stays
    // at the origin where it was built.
    hidden.setActive(false);
    frames(3);
    expectNear(at(*marker), {0, 0, 0});
    const auto& lines = engine.log().lines();
    // Counts lines that mention the tag, whatever the rest of the wording. One message per frame
    // would give three here.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("parkingpark") != std::string::npos; }),
              1);
    // The search must go on after the message was logged, because one frame later the marker is
    // expected on the place.
    hidden.setActive(true);
    frame();
    SCOPED_TRACE("points as soon as the place is there");
    expectNear(at(*marker), {10, 0, 0});
}

// --- FollowPlayer ---

std::shared_ptr<const AnimatorController> walkController()
{
    // The tests read the Walk flag itself, so one looping Idle state is enough and no transitions
    // are needed.
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Walk", ParameterType::Bool}};
    AnimatorLayer base;
    base.name = "Base";
    base.states.push_back(AnimationState{"Idle", 1.0f, true});
    c->layers = {base};
    return c;
}

class FollowPlayerTest : public CameraHelpersTest {
protected:
    // Called by each test instead of a `SetUp`, because the leader's position and the presence of
    // a target must be settled before the first frame. That frame has already run on return.
    void build(glm::vec3 targetAt, bool withTarget = true)
    {
        world.build([&] {
            leader = &place("Leader", targetAt);
            companion = &place("Companion");
            // A starting yaw of 45 matches none of the directions expected in the table except the
            // diagonal one, so turning towards the target shows.
            companion->transform().setRotation(fromEulerDegrees({0, 45, 0}));
            anim = &companion->add<Animator>(walkController());
            follower = &companion->add<FollowPlayer>();
            follower->Anim = *anim;
            if (withTarget)
                follower->Target = *leader;
        });
        frame();
    }
    SceneObject* leader = nullptr;
    SceneObject* companion = nullptr;
    Animator* anim = nullptr;
    FollowPlayer* follower = nullptr;
};

struct FollowCase {
    const char* label;
    glm::vec3 target;
    bool walks;
};

// The limit belongs to the walking side: 1 walks and 0.999 stops. The diagonal case has both
// coordinates under 1 but a length of about 1.13, so it fails if the axes are tested one by one.
const FollowCase followCases[] = {
    {"FarAwayWalks", {0, 0, 8}, true},
    {"AtExactlyOneUnitStillWalks", {0, 0, 1}, true},
    {"JustInsideOneUnitStops", {0, 0, 0.999f}, false},
    {"DiagonallyBeyondOneWalks", {0.8f, 0, 0.8f}, true},
};

class FollowPlayerDistanceTest : public FollowPlayerTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowPlayerDistanceTest, WalksWhileOneUnitOrMoreAwayAndFacesTheTarget)
{
    const FollowCase& c = GetParam();
    build(c.target);
    // The companion stands at the origin, so the target's position is also the offset to it and
    // its length is the distance.
    EXPECT_NEAR(follower->DistanceToTarget, glm::length(c.target), 1e-5f);
    EXPECT_EQ(anim->getBool("Walk"), c.walks);
    expectNear(forward(*companion), glm::normalize(c.target));
}

INSTANTIATE_TEST_SUITE_P(CameraHelpers, FollowPlayerDistanceTest, ::testing::ValuesIn(followCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FollowPlayerTest, ItStartsWalkingAndStopsWhenTheTargetComesClose)
{
    // With no target there is no distance to judge, so the flag seen next can only come from the
    // start-up step. This frame also shows that a missing target is tolerated.
    build({0, 0, 5}, false);
    EXPECT_TRUE(anim->getBool("Walk")) << "set when it starts";
    follower->Target = *leader;
    frame();
    // At 0.5 the flag must drop, and at 3 it must rise again, so stopping is not final.
    leader->transform().setPosition({0.5f, 0, 0});
    frame();
    EXPECT_FALSE(anim->getBool("Walk"));
    leader->transform().setPosition({3, 0, 0});
    frame();
    EXPECT_TRUE(anim->getBool("Walk"));
}

TEST_F(FollowPlayerTest, StandingOnTheTargetKeepsItsFacing)
{
    build({0, 0, 0});
    EXPECT_FALSE(anim->getBool("Walk"));
    // The offset to the target is zero and gives no direction to face, so the 45 degree yaw from
    // `build` remains: about (0.71, 0, 0.71).
    expectNear(forward(*companion), glm::normalize(glm::vec3(1, 0, 1)));
}

} // namespace
} // namespace dt::test
