#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace dt {
namespace {

using Journal = std::vector<std::string>;

// Writes the trigger and collision callbacks it receives as "object:what other".
class ContactLog : public Component {
public:
    explicit ContactLog(Journal& journal) : journal_(journal) {}

    // Lets a test act from inside a callback.
    std::function<void(Collider&)> onEnter;
    // Copied at each enter, so that a test can look at points, normals and velocities after the
    // step that produced them.
    std::vector<Collision> collisions;

protected:
    void onTriggerEnter(Collider& other) override
    {
        note("enter", other);
        // Few tests set onEnter, and calling an empty std::function throws. The entry is written
        // first, so the journal shows the enter whatever the action then switches off.
        if (onEnter)
            onEnter(other);
    }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Collision& collision) override
    {
        // collision.collider is the other side's collider, so this names the object that was hit
        // and not the log's own.
        note("collision", *collision.collider);
        collisions.push_back(collision);
    }

private:
    void note(const char* what, Collider& other)
    {
        // A zone entered by a visitor writes "Zone:enter Visitor"; story and count rely on this
        // exact form.
        journal_.push_back(object().name() + ":" + what + " " + other.object().name());
    }
    Journal& journal_;
};

// One object's entries in order, with repeats in a row shown once.
std::string story(const Journal& journal, const std::string& who)
{
    std::string out;
    std::string last;
    for (const std::string& line : journal) {
        // The colon in the prefix keeps "Ball" from matching an object named "Ball2". A skipped
        // line of another object leaves last alone, so "Zone:stay Visitor", "Visitor:stay Zone",
        // "Zone:stay Visitor" still gives a single "stay Visitor" for Zone.
        if (line.rfind(who + ":", 0) != 0 || line == last)
            continue;
        out += (out.empty() ? "" : " | ") + line.substr(who.size() + 1);
        last = line;
    }
    return out;
}

int count(const Journal& journal, const std::string& line)
{
    // Counts whole lines, including the repeats that story hides, which makes it the way to check
    // how many steps a stay lasted.
    return int(std::count(journal.begin(), journal.end(), line));
}

BodySettings floating()
{
    BodySettings s;
    s.useGravity = false;
    return s;
}

BodySettings kinematic()
{
    BodySettings s;
    s.kinematic = true;
    return s;
}

class PhysicsTest : public ::testing::Test {
public:
    // One frame of exactly one physics step.
    void step(int count = 1) { test::playFrames(engine, count, Clock::physicsStep); }

    SceneObject& place(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr)
    {
        // The position set next is in world space even under a parent: a child placed at y = 5
        // below a parent at y = 5 coincides with it.
        SceneObject& o = world.create(name, parent);
        o.transform().setPosition(position);
        return o;
    }

    SceneObject& staticBox(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false)
    {
        // No RigidBody is added, and that is what makes the box static.
        SceneObject& o = place(name, position);
        o.add<Collider>(boxShape(size)).setTrigger(trigger);
        return o;
    }

    // A 100 x 100 floor whose top is at y = 0.
    SceneObject& ground() { return staticBox("Ground", {0, -0.5f, 0}, {100, 1, 100}); }

    SceneObject& ball(const std::string& name, glm::vec3 position, float radius = 0.5f, BodySettings settings = {})
    {
        SceneObject& o = place(name, position);
        o.add<RigidBody>(settings);
        o.add<Collider>(sphereShape(radius));
        return o;
    }

    // This helper and the next dereference what get returns without a check, so the object must
    // have the component in question.
    static RigidBody& body(SceneObject& o) { return *o.get<RigidBody>(); }
    static Collider& collider(SceneObject& o) { return *o.get<Collider>(); }
    static glm::vec3 position(SceneObject& o) { return o.transform().position(); }

    // ContactLog keeps a reference to the journal, so it is declared before the engine and thereby
    // destroyed after it.
    Journal journal;
    Engine engine{};
    World& world = engine.world();
    PhysicsWorld& physics = engine.physics();
};

// --- bodies ---

struct FallCase {
    const char* name;
    BodySettings settings;
    bool falls;
    friend void PrintTo(const FallCase& c, std::ostream* out) { *out << c.name; }
};

class GravityTest : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(GravityTest, PullsOnlyDynamicBodiesThatUseIt)
{
    SceneObject& b = ball("Ball", {0, 10, 0}, 0.5f, GetParam().settings);
    step(50);
    // The exact drop is 4.905 m. An integrator that applies each step's final velocity to the
    // whole step falls about 0.1 m further, which the tolerance of 0.15 leaves room for.
    const float drop = 10.0f - position(b).y;
    if (GetParam().falls) {
        // Half g t^2 after one second, give or take the integrator.
        EXPECT_NEAR(drop, 4.9f, 0.15f);
        EXPECT_NEAR(body(b).velocity().y, -9.81f, 0.01f);
    } else {
        // Exact on purpose: a body that gravity does not touch must not drift at all.
        EXPECT_EQ(drop, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsBodies, GravityTest,
                         ::testing::Values(FallCase{"Dynamic", {}, true}, FallCase{"Kinematic", kinematic(), false},
                                           FallCase{"WithoutGravity", floating(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BodyRestingOnAStaticBoxStaysPutAndFallsAsleep)
{
    ground();
    SceneObject& box = place("Crate", {0, 0.5f, 0});
    box.add<RigidBody>();
    box.add<Collider>(boxShape({1, 1, 1}));
    // Four seconds, enough for a crate that starts in contact to settle and be put to sleep.
    step(200);
    EXPECT_NEAR(position(box).y, 0.5f, 0.02f);
    EXPECT_NEAR(position(box).x, 0.0f, 0.001f);
    EXPECT_TRUE(body(box).sleeping());
}

struct ShapeCase {
    const char* name;
    ColliderShape shape;
    glm::vec3 scale;
    float restingHeight; // of the object's origin
    friend void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }
};

class RestingShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RestingShapeTest, SettlesOnItsLowestPoint)
{
    ground();
    SceneObject& o = place("Thing", {0, 3, 0});
    o.transform().setLocalScale(GetParam().scale);
    BodySettings upright;
    // Keeps the tall box and the standing capsule from toppling, so that the final height depends
    // on the shape alone.
    upright.freezeRotation = {true, true, true};
    o.add<RigidBody>(upright);
    o.add<Collider>(GetParam().shape);
    step(150);
    EXPECT_NEAR(position(o).y, GetParam().restingHeight, 0.03f);
}

// The height is the distance from the origin down to the shape's lowest point. OffsetSphere has
// its centre 1 below the origin and a radius of 0.5, hence 1.5; ScaledSphere doubles its radius to
// 1. The capsule's 3.0 includes its round ends, so standing it rests at 1.5, and lying it rests at
// its radius.
INSTANTIATE_TEST_SUITE_P(
    PhysicsShapes, RestingShapeTest,
    ::testing::Values(ShapeCase{"TallBox", boxShape({1, 2, 1}), {1, 1, 1}, 1.0f},
                      ShapeCase{"Sphere", sphereShape(0.5f), {1, 1, 1}, 0.5f},
                      ShapeCase{"ScaledSphere", sphereShape(0.5f), {2, 2, 2}, 1.0f},
                      ShapeCase{"OffsetSphere", sphereShape(0.5f, {0, -1, 0}), {1, 1, 1}, 1.5f},
                      ShapeCase{"StandingCapsule", capsuleShape(0.5f, 3.0f, Axis::Y), {1, 1, 1}, 1.5f},
                      ShapeCase{"LyingCapsule", capsuleShape(0.5f, 3.0f, Axis::X), {1, 1, 1}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForceCase {
    const char* name;
    ForceMode mode;
    float velocityAfterOneStep; // mass 2, a push of 10 along x
    friend void PrintTo(const ForceCase& c, std::ostream* out) { *out << c.name; }
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByItsOwnRule)
{
    BodySettings s = floating();
    s.mass = 2.0f;
    SceneObject& b = ball("Ball", {0, 0, 0}, 0.5f, s);
    body(b).addForce({10, 0, 0}, GetParam().mode);
    step();
    EXPECT_NEAR(body(b).velocity().x, GetParam().velocityAfterOneStep, 1e-4f);
    // No push is given before this second step, so a force that was kept instead of used up would
    // raise the velocity again.
    step();
    EXPECT_NEAR(body(b).velocity().x, GetParam().velocityAfterOneStep, 1e-4f) << "a push lasts one step";
}

// Force is divided by the mass and spread over the step: 10 / 2 * 0.02 = 0.1. Acceleration leaves
// out the mass and gives 0.2, Impulse leaves out the time and gives 5, and VelocityChange leaves
// out both and gives 10.
INSTANTIATE_TEST_SUITE_P(PhysicsBodies, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2 * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ForceOffCentreSpinsTheBody)
{
    SceneObject& centred = ball("Centred", {0, 0, 0}, 0.5f, floating());
    SceneObject& offCentre = ball("OffCentre", {5, 0, 0}, 0.5f, floating());
    body(centred).addForceAtPosition({0, 0, 10}, {0, 0, 0}, ForceMode::Impulse);
    // The point is in world space: with the ball at x = 5, the lever arm is (0, 0.5, 0).
    body(offCentre).addForceAtPosition({0, 0, 10}, {5, 0.5f, 0}, ForceMode::Impulse);
    step();
    EXPECT_EQ(body(centred).angularVelocity(), glm::vec3(0.0f));
    // (0, 0.5, 0) x (0, 0, 10) points along +x.
    EXPECT_GT(body(offCentre).angularVelocity().x, 1.0f);
    // Where the push acts changes the spin, not the speed: both balls move off equally fast.
    EXPECT_NEAR(body(offCentre).velocity().z, body(centred).velocity().z, 1e-5f);
}

struct LockCase {
    const char* name;
    AxisLocks locks;
    bool spins;
    friend void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }
};

class RotationLockTest : public PhysicsTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(RotationLockTest, KeepsTheBodyFromTurningAboutLockedAxes)
{
    BodySettings s = floating();
    s.freezeRotation = GetParam().locks;
    SceneObject& b = place("Crate", {0, 0, 0});
    b.add<RigidBody>(s);
    b.add<Collider>(boxShape({1, 1, 1}));
    // A push on the top edge turns the crate about x.
    body(b).addForceAtPosition({0, 0, 10}, {0, 0.5f, 0}, ForceMode::Impulse);
    step(10);
    // The crate starts unrotated, so the angle of its rotation, in radians, is the whole turn it
    // has made about whatever axis.
    const float turned = glm::angle(b.transform().rotation());
    if (GetParam().spins)
        EXPECT_GT(turned, 0.1f);
    else
        EXPECT_LT(turned, 1e-3f);
    EXPECT_GT(position(b).z, 0.5f) << "locks leave the motion alone";
}

// The locks are in the order x, y, z. This push turns the crate about x alone, so locking y and z
// leaves it as free as no lock does.
INSTANTIATE_TEST_SUITE_P(PhysicsBodies, RotationLockTest,
                         ::testing::Values(LockCase{"Free", {}, true}, LockCase{"XLocked", {true, false, false}, false},
                                           LockCase{"OtherAxesLocked", {false, true, true}, true},
                                           LockCase{"AllLocked", {true, true, true}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, PositionLockHoldsAgainstGravity)
{
    BodySettings s;
    s.freezePosition = {false, true, false};
    SceneObject& b = ball("Ball", {0, 5, 0}, 0.5f, s);
    body(b).setVelocity({1, 0, 0});
    // 25 steps are half a second, so at 1 m/s the ball gets 0.5 m along x, while its locked y
    // stays exactly 5.
    step(25);
    EXPECT_EQ(position(b).y, 5.0f);
    EXPECT_NEAR(position(b).x, 0.5f, 0.01f);
}

TEST_F(PhysicsTest, KinematicCanBeSwitchedAtRuntime)
{
    SceneObject& b = ball("Ball", {0, 10, 0});
    step(10);
    body(b).setKinematic(true);
    const float heldAt = position(b).y;
    step(10);
    EXPECT_EQ(position(b).y, heldAt);
    body(b).setKinematic(false);
    step(10);
    // Even starting from rest, 0.2 s of falling covers about 0.2 m, twice what is asked for here.
    EXPECT_LT(position(b).y, heldAt - 0.1f);
}

TEST_F(PhysicsTest, BodyMovedByCodeIsTeleported)
{
    ground();
    SceneObject& b = ball("Ball", {0, 0.5f, 0});
    step(5);
    b.transform().setPosition({20, 30, 0});
    step();
    EXPECT_NEAR(position(b).x, 20.0f, 1e-4f);
    // The step after the jump already applies gravity, which moves the ball by some millimetres;
    // hence the wider tolerance on y.
    EXPECT_NEAR(position(b).y, 30.0f, 0.05f);
}

TEST_F(PhysicsTest, StaticColliderMovedByCodeLetsWhatRestedOnItFall)
{
    SceneObject& shelf = staticBox("Shelf", {0, -0.5f, 0}, {2, 1, 2});
    SceneObject& b = ball("Ball", {0, 0.5f, 0});
    step(200);
    // A sleeping body does not notice by itself that its support is gone, so the test proves
    // something only if the ball sleeps before the shelf moves.
    ASSERT_TRUE(body(b).sleeping());
    ASSERT_NEAR(position(b).y, 0.5f, 0.02f);
    shelf.transform().setPosition({10, -0.5f, 0});
    // In 0.4 s the ball falls almost 0.8 m, from 0.5 to below zero.
    step(20);
    EXPECT_LT(position(b).y, 0.0f);
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicOnes)
{
    ground();
    SceneObject& pusher = place("Pusher", {-2, 0.5f, 0});
    pusher.add<RigidBody>(kinematic());
    pusher.add<Collider>(boxShape({1, 1, 1}));
    SceneObject& b = ball("Ball", {0, 0.5f, 0});
    // The pusher advances 0.05 m before each step and ends at x = 0 with its front face at 0.5. A
    // ball of radius 0.5 that was pushed and not passed through has its centre at 1 or beyond.
    for (int i = 0; i < 40; ++i) {
        pusher.transform().translate({0.05f, 0, 0}, Space::World);
        step();
    }
    EXPECT_GT(position(b).x, 0.5f);
}

// --- triggers ---

struct TriggerCase {
    const char* name;
    // Builds "Visitor" and "Zone" and returns what moves the visitor each frame (may do nothing).
    std::function<std::function<void()>(PhysicsTest&)> setUp;
    // Whether callbacks are expected at all; false demands an empty journal, not just missing
    // exits.
    bool reports;
    friend void PrintTo(const TriggerCase& c, std::ostream* out) { *out << c.name; }
};

class TriggerTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, ReportsEnterStayExitToBothSides)
{
    // The scene has to exist before the logs can be added by name, and the logs have to be there
    // before the first step, or an early enter would go unrecorded.
    std::function<void()> move = GetParam().setUp(*this);
    world.find("Visitor")->add<ContactLog>(journal);
    world.find("Zone")->add<ContactLog>(journal);
    for (int i = 0; i < 80; ++i) {
        move();
        step();
    }
    if (GetParam().reports) {
        EXPECT_EQ(story(journal, "Zone"), "enter Visitor | stay Visitor | exit Visitor");
        EXPECT_EQ(story(journal, "Visitor"), "enter Zone | stay Zone | exit Zone");
        EXPECT_GT(count(journal, "Zone:stay Visitor"), 3);
        // Both sides must be told of the same steps, so neither may get a stay more than the
        // other.
        EXPECT_EQ(count(journal, "Zone:stay Visitor"), count(journal, "Visitor:stay Zone"));
    } else {
        EXPECT_EQ(journal, Journal{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsTriggers, TriggerTest,
    ::testing::Values(TriggerCase{"DynamicBodyFallsThroughStaticTrigger",
                                  [](PhysicsTest& t) -> std::function<void()> {
                                      t.ball("Visitor", {0, 3, 0}, 0.25f);
                                      t.staticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
                                      return [] {};
                                  },
                                  true},
                      TriggerCase{"KinematicBodyMovedThroughTrigger",
                                  [](PhysicsTest& t) -> std::function<void()> {
                                      SceneObject& visitor = t.ball("Visitor", {-3, 0, 0}, 0.25f, kinematic());
                                      t.staticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
                                      return [&visitor] { visitor.transform().translate({0.1f, 0, 0}, Space::World); };
                                  },
                                  true},
                      TriggerCase{"BodyTriggerPassesStaticCollider",
                                  [](PhysicsTest& t) -> std::function<void()> {
                                      t.staticBox("Visitor", {0, 0, 0}, {1, 1, 1});
                                      SceneObject& zone = t.ball("Zone", {0, 3, 0}, 0.5f);
                                      zone.get<Collider>()->setTrigger(true);
                                      return [] {};
                                  },
                                  true},
                      TriggerCase{"StaticColliderInStaticTrigger",
                                  [](PhysicsTest& t) -> std::function<void()> {
                                      t.staticBox("Visitor", {0, 0, 0}, {1, 1, 1});
                                      t.staticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
                                      return [] {};
                                  },
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerCallbacksReachTheColliderAndItsBodyObjects)
{
    SceneObject& car = place("Car", {0, 3, 0});
    car.add<RigidBody>();
    car.add<ContactLog>(journal);
    SceneObject& hull = place("Hull", {0, 3, 0}, &car);
    hull.add<Collider>(boxShape({1, 0.5f, 1}));
    hull.add<ContactLog>(journal);
    staticBox("Zone", {0, 0, 0}, {4, 1, 4}, true).add<ContactLog>(journal);
    step(60);
    // The zone names the object that holds the collider, not the one with the body. On the moving
    // side both are told: Hull for its collider and Car for its body.
    EXPECT_EQ(story(journal, "Zone"), "enter Hull | stay Hull | exit Hull");
    EXPECT_EQ(story(journal, "Hull"), "enter Zone | stay Zone | exit Zone");
    EXPECT_EQ(story(journal, "Car"), "enter Zone | stay Zone | exit Zone");
}

// A box trigger on a kinematic body put beside a 2 x 1 x 2 block turned 45
// degrees about y (its corners 1.41 m out along x, its top at 0.5 m): whether
// they overlap decides, by the boxes' exact shapes.
struct BoxTriggerCase {
    const char* name;
    glm::vec3 at;
    glm::vec3 turnDegrees;
    bool inside;
    friend void PrintTo(const BoxTriggerCase& c, std::ostream* out) { *out << c.name; }
};

const BoxTriggerCase boxTriggerCases[] = {
    {"ReachingPastTheCorner", {1.5f, 0, 0}, {0, 0, 0}, true},
    {"ClearOfTheCorner", {2.0f, 0, 0}, {0, 0, 0}, false},
    {"SunkIntoTheTop", {0, 0.95f, 0}, {0, 0, 0}, true},
    {"JustAboveTheTop", {0, 1.05f, 0}, {0, 0, 0}, false},
    {"AnEdgeDownIntoTheTop", {0, 1.2f, 0}, {0, 0, 45}, true},
    {"AnEdgeDownJustAboveTheTop", {0, 1.22f, 0}, {0, 0, 45}, false},
    {"EdgesCrossedBesideTheCorner", {1.75f, 0.2f, 0}, {45, 0, 45}, true},
    {"EdgesCrossedApart", {2.3f, 0.2f, 0}, {45, 0, 45}, false},
};

class BoxTriggerTest : public PhysicsTest, public ::testing::WithParamInterface<BoxTriggerCase> {};

TEST_P(BoxTriggerTest, ReportsExactlyTheStepsItOverlaps)
{
    const BoxTriggerCase& c = GetParam();
    SceneObject& block = staticBox("Block", {0, 0, 0}, {2, 1, 2});
    block.transform().setEulerAngles({0, 45, 0});
    SceneObject& probe = place("Probe", {10, 0, 0});
    probe.add<RigidBody>(kinematic());
    probe.add<Collider>(boxShape({1, 1, 1})).setTrigger(true);
    probe.add<ContactLog>(journal);
    step(2);
    probe.transform().setPose({c.at, fromEulerDegrees(c.turnDegrees)});
    step(3);
    EXPECT_EQ(story(journal, "Probe"), c.inside ? "enter Block | stay Block" : "");
    journal.clear();
    probe.transform().setPosition({10, 0, 0});
    step(2);
    EXPECT_EQ(story(journal, "Probe"), c.inside ? "exit Block" : "") << "out the step it leaves";
}

INSTANTIATE_TEST_SUITE_P(Physics, BoxTriggerTest, ::testing::ValuesIn(boxTriggerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ABodyNeverTriggersItsOwnTrigger)
{
    SceneObject& b = ball("Ball", {0, 0, 0}, 0.5f, floating());
    b.add<ContactLog>(journal);
    SceneObject& sensor = place("Sensor", {0, 0, 0}, &b);
    // The sensor's radius of 2 encloses the ball completely, so they would report each other if
    // they belonged to different bodies.
    sensor.add<Collider>(sphereShape(2.0f)).setTrigger(true);
    sensor.add<ContactLog>(journal);
    step(5);
    EXPECT_EQ(journal, Journal{});
    // Shows that the silence comes from the shared body and not from a sensor that was never
    // attached.
    EXPECT_EQ(sensor.get<Collider>()->attachedRigidBody(), &body(b));
}

struct LeaveCase {
    const char* name;
    // Called with back false to take one side out of the overlap, then with true to restore it;
    // neither object moves meanwhile.
    std::function<void(SceneObject& visitor, SceneObject& zone, bool back)> leave;
    friend void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }
};

class LeaveWorldTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveWorldTest, GivesNoExitAndEntersAgainOnReturn)
{
    SceneObject& visitor = ball("Visitor", {0, 0, 0}, 0.25f, floating());
    visitor.add<ContactLog>(journal);
    SceneObject& zone = staticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.add<ContactLog>(journal);
    step(3);
    ASSERT_EQ(story(journal, "Zone"), "enter Visitor | stay Visitor");

    // Drops the first enter and stays, so that what follows holds only what leaving and returning
    // cause.
    journal.clear();
    GetParam().leave(visitor, zone, false);
    step(3);
    EXPECT_EQ(journal, Journal{});

    GetParam().leave(visitor, zone, true);
    step(3);
    EXPECT_EQ(story(journal, "Zone"), "enter Visitor | stay Visitor");
    EXPECT_EQ(story(journal, "Visitor"), "enter Zone | stay Zone");
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsTriggers, LeaveWorldTest,
    ::testing::Values(LeaveCase{"VisitorDeactivated",
                                [](SceneObject& v, SceneObject&, bool back) { v.setActive(back); }},
                      LeaveCase{"VisitorColliderDisabled",
                                [](SceneObject& v, SceneObject&, bool back) { v.get<Collider>()->setEnabled(back); }},
                      LeaveCase{"ZoneDeactivated", [](SceneObject&, SceneObject& z, bool back) { z.setActive(back); }},
                      LeaveCase{"ZoneColliderDisabled",
                                [](SceneObject&, SceneObject& z, bool back) { z.get<Collider>()->setEnabled(back); }},
                      // Its collider stays, but as a static one, which static triggers do not see.
                      LeaveCase{"VisitorBodyDisabled",
                                [](SceneObject& v, SceneObject&, bool back) { v.get<RigidBody>()->setEnabled(back); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ExitComesAsSoonAsTheShapesPart)
{
    // Kinematic, so that nothing but the test moves it and the small gap below stays exact.
    SceneObject& visitor = ball("Visitor", {0, 0, 0}, 0.5f, kinematic());
    staticBox("Zone", {0, 0, 0}, {2, 2, 2}, true).add<ContactLog>(journal);
    step(2);
    // Five millimetres clear of the face: bounds and kept contacts still touch, the shapes do not.
    visitor.transform().setPosition({1.505f, 0, 0});
    // The ball's near side is at 1.505 - 0.5 = 1.005 and the zone's face at 1. A single step must
    // already bring the exit.
    step();
    EXPECT_EQ(story(journal, "Zone"), "enter Visitor | stay Visitor | exit Visitor");
}

TEST_F(PhysicsTest, DestroyingAnObjectMidOverlapGivesNoExit)
{
    SceneObject& visitor = ball("Visitor", {0, 0, 0}, 0.25f, floating());
    SceneObject& zone = staticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.add<ContactLog>(journal);
    step(3);
    world.destroy(visitor);
    step(3);
    EXPECT_EQ(story(journal, "Zone"), "enter Visitor | stay Visitor");
    // The first of the three steps gives the enter and the next two a stay each; the third stay
    // comes from the frame in which the visitor is destroyed.
    EXPECT_EQ(count(journal, "Zone:stay Visitor"), 3) << "the visitor lives to the end of the frame it is destroyed in";
    EXPECT_EQ(physics.bodyCount(), 0u);
    // The zone's collider is the one left; the visitor took its body and its collider along.
    EXPECT_EQ(physics.colliderCount(), 1u);
}

TEST_F(PhysicsTest, SwitchingOffTheOtherSideInsideACallbackIsSafe)
{
    SceneObject& visitor = ball("Visitor", {0, 0, 0}, 0.25f, floating());
    visitor.add<ContactLog>(journal);
    SceneObject& zone = staticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.add<ContactLog>(journal).onEnter = [](Collider& other) { other.object().setActive(false); };
    step(5);
    EXPECT_EQ(story(journal, "Zone"), "enter Visitor");
    // The visitor's own "enter Zone" is left open, because whether it arrives depends on which
    // side is told first.
    EXPECT_EQ(count(journal, "Visitor:stay Zone") + count(journal, "Visitor:exit Zone"), 0);
}

TEST_F(PhysicsTest, ColliderTurnedIntoATriggerLetsBodiesThrough)
{
    SceneObject& shelf = staticBox("Shelf", {0, -0.5f, 0}, {2, 1, 2});
    shelf.add<ContactLog>(journal);
    SceneObject& b = ball("Ball", {0, 0.5f, 0});
    step(20);
    ASSERT_NEAR(position(b).y, 0.5f, 0.02f);
    collider(shelf).setTrigger(true);
    step(20);
    EXPECT_LT(position(b).y, 0.0f);
    // The landing comes first as a collision. After the switch the contact starts anew as an
    // enter, and 0.4 s later the ball has sunk to about y = -0.3, still inside the shelf, so there
    // is no exit yet.
    EXPECT_EQ(story(journal, "Shelf"), "collision Ball | enter Ball | stay Ball");
}

// --- collisions ---

TEST_F(PhysicsTest, LandingReportsOneCollisionEnterToBothSides)
{
    SceneObject& floor = ground();
    floor.add<ContactLog>(journal);
    SceneObject& b = ball("Ball", {0, 2, 0});
    auto& ballLog = b.add<ContactLog>(journal);
    step(100);
    EXPECT_EQ(story(journal, "Ball"), "collision Ground");
    EXPECT_EQ(story(journal, "Ground"), "collision Ball");
    // One entry for each side and nothing more: lying on the floor does not repeat the collision.
    EXPECT_EQ(journal.size(), 2u);

    // front() on an empty vector is undefined, so the test stops here if the count is wrong.
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    const Collision& hit = ballLog.collisions.front();
    EXPECT_EQ(hit.collider, &collider(floor));
    // The floor has no body, so there is none to report; the floor's own record below does name
    // the ball's.
    EXPECT_EQ(hit.rigidBody, nullptr);
    EXPECT_EQ(hit.object, &floor);
    // The normal points from the other collider towards the one that is told: up for the ball,
    // down for the floor.
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    // Falling 1.5 m gives about 5.4 m/s.
    EXPECT_NEAR(hit.relativeVelocity.y, -5.4f, 0.3f);

    // Relative velocity is the receiver's own minus the other's, so the floor gets 0 - (-5.4) =
    // 5.4 where the ball got -5.4.
    const Collision& felt = floor.get<ContactLog>()->collisions.front();
    EXPECT_EQ(felt.rigidBody, &body(b));
    EXPECT_NEAR(felt.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(felt.relativeVelocity.y, 5.4f, 0.3f);
}

struct ProjectileCase {
    const char* name;
    CollisionDetection mode;
    bool tunnels;
    friend void PrintTo(const ProjectileCase& c, std::ostream* out) { *out << c.name; }
};

class ProjectileTest : public PhysicsTest, public ::testing::WithParamInterface<ProjectileCase> {};

TEST_P(ProjectileTest, FastSphereAndThinWall)
{
    SceneObject& wall = staticBox("Wall", {5, 0, 0}, {0.2f, 4, 4});
    wall.add<ContactLog>(journal);
    BodySettings s = floating();
    s.collisionDetection = GetParam().mode;
    SceneObject& bullet = ball("Bullet", {0, 0, 0}, 0.1f, s);
    auto& log = bullet.add<ContactLog>(journal);
    // At 200 m/s a step covers 4 m. Checked only at the ends of steps, the bullet is at x = 4 and
    // then at 8, and never overlaps the wall between 4.9 and 5.1; the other modes have to look at
    // the way in between.
    body(bullet).setVelocity({200, 0, 0});
    step(5);
    if (GetParam().tunnels) {
        EXPECT_GT(position(bullet).x, 5.1f);
        EXPECT_EQ(journal, Journal{});
    } else {
        EXPECT_LT(position(bullet).x, 4.9f);
        EXPECT_EQ(story(journal, "Bullet"), "collision Wall");
        EXPECT_EQ(story(journal, "Wall"), "collision Bullet");
        ASSERT_EQ(log.collisions.size(), 1u);
        EXPECT_NEAR(log.collisions.front().relativeVelocity.x, 200.0f, 1.0f);
        EXPECT_NEAR(log.collisions.front().normal.x, -1.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsCollisions, ProjectileTest,
    ::testing::Values(ProjectileCase{"Discrete", CollisionDetection::Discrete, true},
                      ProjectileCase{"Continuous", CollisionDetection::Continuous, false},
                      ProjectileCase{"ContinuousDynamic", CollisionDetection::ContinuousDynamic, false},
                      ProjectileCase{"ContinuousSpeculative", CollisionDetection::ContinuousSpeculative, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TwoBodiesMeetingEachSeeTheOthersBody)
{
    SceneObject& a = ball("A", {-2, 0, 0}, 0.5f, floating());
    SceneObject& b = ball("B", {2, 0, 0}, 0.5f, floating());
    auto& logA = a.add<ContactLog>(journal);
    auto& logB = b.add<ContactLog>(journal);
    body(a).setVelocity({5, 0, 0});
    body(b).setVelocity({-5, 0, 0});
    // The balls have 3 m to close at 10 m/s and meet after about 0.3 s, halfway through these 30
    // steps.
    step(30);
    ASSERT_EQ(logA.collisions.size(), 1u);
    ASSERT_EQ(logB.collisions.size(), 1u);
    EXPECT_EQ(logA.collisions.front().rigidBody, &body(b));
    EXPECT_EQ(logB.collisions.front().rigidBody, &body(a));
    // Own velocity minus the other's: 5 - (-5) = 10 for A, and the reverse, -10, for B.
    EXPECT_NEAR(logA.collisions.front().relativeVelocity.x, 10.0f, 0.01f);
    EXPECT_NEAR(logB.collisions.front().relativeVelocity.x, -10.0f, 0.01f);
}

// --- queries ---

TEST_F(PhysicsTest, RaycastReturnsTheFirstHit)
{
    SceneObject& near = staticBox("Near", {5, 0, 0}, {1, 1, 1});
    staticBox("Far", {10, 0, 0}, {1, 1, 1});
    // The direction has length 2 on purpose: the distance must still come out as 4.5, in world
    // units and not in multiples of the direction.
    const auto hit = physics.raycast(Ray{{0, 0, 0}, {2, 0, 0}}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &near);
    EXPECT_EQ(hit->collider, &collider(near));
    EXPECT_EQ(hit->rigidBody, nullptr);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, RaycastStopsAtMaxDistance)
{
    staticBox("Box", {5, 0, 0}, {1, 1, 1});
    // The box's near face is at x = 4.5, so 4.4 falls just short of it and 4.6 just reaches it.
    EXPECT_FALSE(physics.raycast(Ray{{0, 0, 0}, {1, 0, 0}}, 4.4f));
    EXPECT_TRUE(physics.raycast(Ray{{0, 0, 0}, {1, 0, 0}}, 4.6f));
}

TEST_F(PhysicsTest, RaycastFiltersByLayerReadAtQueryTime)
{
    SceneObject& near = staticBox("Near", {5, 0, 0}, {1, 1, 1});
    SceneObject& far = staticBox("Far", {10, 0, 0}, {1, 1, 1});
    // No step runs between a layer change and the next raycast, so a query that used layers stored
    // at the last step would give the wrong box.
    near.setLayer(3);
    const Ray ray{{0, 0, 0}, {1, 0, 0}};
    const std::uint32_t notThree = Layers::everything & ~Layers::mask(3);
    EXPECT_EQ(physics.raycast(ray, 100.0f, notThree)->object, &far);
    EXPECT_EQ(physics.raycast(ray, 100.0f, Layers::mask(3))->object, &near);
    far.setLayer(3);
    EXPECT_FALSE(physics.raycast(ray, 100.0f, notThree));
}

TEST_F(PhysicsTest, RaycastIgnoresTriggersUnlessAsked)
{
    SceneObject& zone = staticBox("Zone", {5, 0, 0}, {1, 1, 1}, true);
    SceneObject& wall = staticBox("Wall", {10, 0, 0}, {1, 1, 1});
    const Ray ray{{0, 0, 0}, {1, 0, 0}};
    // The ray passes through the nearer zone as if it were not there; the last argument of the
    // next call brings it back.
    EXPECT_EQ(physics.raycast(ray, 100.0f)->object, &wall);
    EXPECT_EQ(physics.raycast(ray, 100.0f, Layers::everything, true)->object, &zone);
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingCollidersOnTheMaskedLayers)
{
    SceneObject& a = staticBox("A", {1.5f, 0, 0}, {1, 1, 1});
    SceneObject& b = ball("B", {0, 0, 1.5f}, 0.5f, floating());
    SceneObject& c = staticBox("C", {0, 1.5f, 0}, {1, 1, 1});
    staticBox("Beyond", {4, 0, 0}, {1, 1, 1});
    SceneObject& zone = staticBox("Zone", {-1.5f, 0, 0}, {1, 1, 1}, true);
    c.setLayer(5);
    using List = std::vector<Collider*>;
    EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 1.2f), (List{&collider(a), &collider(b), &collider(c)}));
    EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 1.2f, Layers::mask(5)), (List{&collider(c)}));
    EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 1.2f, Layers::mask(0), true),
              (List{&collider(a), &collider(b), &collider(zone)}));
    EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 0.9f), List{});
    // Among bodies only: the ball, and a kinematic box once it comes in
    // reach; the static boxes and the zone are passed over.
    EXPECT_EQ(physics.overlapSphereOfBodies({0, 0, 0}, 1.2f), (List{&collider(b)}));
    BodySettings kinematic;
    kinematic.kinematic = true;
    SceneObject& cart = place("Cart", {0, 0, -1.5f});
    cart.add<RigidBody>(kinematic);
    cart.add<Collider>(boxShape({1, 1, 1}));
    step(1);
    EXPECT_EQ(physics.overlapSphereOfBodies({0, 0, 0}, 1.2f), (List{&collider(b), &collider(cart)}));
    EXPECT_EQ(physics.overlapSphereOfBodies({0, 0, 0}, 1.2f, Layers::mask(5)), List{});
}

// --- hierarchy ---

TEST_F(PhysicsTest, ColliderUnderAnAncestorsBodyMovesWithIt)
{
    ground();
    SceneObject& cart = place("Cart", {0, 5, 0});
    cart.add<RigidBody>();
    SceneObject& chassis = place("Chassis", {0, 5, 0}, &cart);
    SceneObject& wheel = place("Wheel", {2, 5, 0}, &chassis);
    // Neither collider sits on the cart itself: the wheel is two levels below the body and still
    // has to find it.
    wheel.add<Collider>(sphereShape(0.5f));
    chassis.add<Collider>(boxShape({1, 1, 1}));
    EXPECT_EQ(collider(wheel).attachedRigidBody(), &body(cart));
    EXPECT_EQ(collider(chassis).attachedRigidBody(), &body(cart));
    step(100);
    // Both colliders hold the cart up, level.
    EXPECT_NEAR(position(cart).y, 0.5f, 0.03f);
    EXPECT_NEAR(position(wheel).y, 0.5f, 0.03f);
    // Starts 5 m above the wheel and looks down, so it meets the top of the wheel at 0.5 + 0.5 =
    // 1.
    const auto hit = physics.raycast(Ray{position(wheel) + glm::vec3(0, 5, 0), {0, -1, 0}}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &collider(wheel));
    EXPECT_EQ(hit->rigidBody, &body(cart));
    EXPECT_NEAR(hit->point.y, 1.0f, 0.03f);
    // The small sphere reaches down to y = 0.3 and stays 1.3 m from the chassis, so neither the
    // floor nor the chassis may appear.
    EXPECT_EQ(physics.overlapSphere(position(wheel), 0.2f), std::vector<Collider*>{&collider(wheel)});
}

TEST_F(PhysicsTest, CollidersBecomeStaticWhenTheirBodyLeaves)
{
    SceneObject& cart = place("Cart", {0, 5, 0});
    cart.add<RigidBody>();
    SceneObject& hull = place("Hull", {0, 5, 0}, &cart);
    hull.add<Collider>(boxShape({1, 1, 1}));
    step(5);
    body(cart).setEnabled(false);
    // Checked without a step in between: switching the body off detaches its colliders at once.
    EXPECT_EQ(collider(hull).attachedRigidBody(), nullptr);
    const float heldAt = position(hull).y;
    step(5);
    // As a static collider the hull hangs where it was, without moving at all.
    EXPECT_EQ(position(hull).y, heldAt);
    body(cart).setEnabled(true);
    EXPECT_EQ(collider(hull).attachedRigidBody(), &body(cart));
    step(5);
    EXPECT_LT(position(hull).y, heldAt);
}

TEST_F(PhysicsTest, ReparentedColliderJoinsTheBodyAboveItAtTheNextStep)
{
    SceneObject& crate = staticBox("Crate", {0, 5, 0}, {1, 1, 1});
    SceneObject& cart = place("Cart", {3, 5, 0});
    cart.add<RigidBody>(floating());
    crate.setParent(&cart);
    // Unlike switching a body on or off, a new parent takes effect for the collider only when the
    // next step runs.
    step();
    EXPECT_EQ(collider(crate).attachedRigidBody(), &body(cart));
    body(cart).setVelocity({0, 1, 0});
    step(10);
    // 10 steps at 1 m/s lift the crate by 0.2 m. Starting from 5 also means that reparenting kept
    // its world height and did not add the cart's.
    EXPECT_NEAR(position(crate).y, 5.2f, 0.01f);
    crate.setParent(nullptr);
    step();
    EXPECT_EQ(collider(crate).attachedRigidBody(), nullptr);
}

// --- determinism ---

std::vector<Pose> simulatePile()
{
    Engine engine{};
    World& world = engine.world();
    SceneObject& floor = world.create("Ground");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.add<Collider>(boxShape({20, 1, 20}));
    std::vector<SceneObject*> pile;
    for (int i = 0; i < 30; ++i) {
        SceneObject& o = world.create("Crate");
        o.transform().setPosition({0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)});
        o.transform().setEulerAngles({float(i) * 7.0f, float(i) * 13.0f, 0});
        o.add<RigidBody>();
        o.add<Collider>(i % 2 ? boxShape({1, 1, 1}) : sphereShape(0.5f));
        pile.push_back(&o);
    }
    test::playFrames(engine, 150, Clock::physicsStep);
    std::vector<Pose> poses;
    for (SceneObject* o : pile)
        poses.push_back(o->transform().pose());
    return poses;
}

TEST(PhysicsDeterminismTest, TwoIdenticalRunsEndInIdenticalPoses)
{
    const std::vector<Pose> first = simulatePile();
    const std::vector<Pose> second = simulatePile();
    ASSERT_EQ(first.size(), second.size());
    bool moved = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Exact comparison of floats is the point here: a tolerance would hide two runs that begin
        // to drift apart.
        EXPECT_EQ(first[i].position, second[i].position) << "crate " << i;
        EXPECT_EQ(first[i].rotation, second[i].rotation) << "crate " << i;
        // True once an object has ended more than 1 m below its start. Without it, two runs in
        // which nothing was simulated would also agree.
        moved = moved || first[i].position.y < 1.0f + 1.1f * float(i) - 1.0f;
    }
    EXPECT_TRUE(moved);
}

} // namespace
} // namespace dt

namespace dt::test {
namespace {

TEST(PhysicsBounce, TheBouncierBodyDecidesHowTwoBodiesPart)
{
    struct Case {
        float ball;
        float ground;
        bool bounces;
    };
    for (const Case c : {Case{0.0f, 0.0f, false}, Case{1.0f, 0.0f, true}, Case{0.0f, 1.0f, true}}) {
        // A fresh engine for each case, so no ball or ground is left from the one before.
        Engine engine;
        SceneObject& ground = engine.world().create("Ground");
        BodySettings groundBody;
        // Gives the ground a body, whose settings carry its bounciness, while keeping it from
        // falling or being knocked away. It stays centred at the origin, with its top at y = 0.5.
        groundBody.kinematic = true;
        groundBody.bounciness = c.ground;
        ground.add<RigidBody>(groundBody);
        ground.add<Collider>(boxShape({20, 1, 20}));
        SceneObject& ball = engine.world().create("Ball");
        ball.transform().setPosition({0, 3, 0});
        BodySettings ballBody;
        ballBody.bounciness = c.ball;
        auto& body = ball.add<RigidBody>(ballBody);
        ball.add<Collider>(sphereShape(0.25f));
        // Stays at -1 when the ball never rises again, which the final comparison reads as no
        // bounce.
        float highestAfterFall = -1.0f;
        bool fell = false;
        for (int i = 0; i < 150; ++i) {
            engine.frame(0.02f);
            if (body.velocity().y < -1.0f)
                fell = true;
            // Heights count only while the ball rises after a real fall, so the starting height of
            // 3 cannot pass for a rebound.
            if (fell && body.velocity().y > 0.5f)
                highestAfterFall = std::max(highestAfterFall, ball.transform().position().y);
        }
        // The ball comes to rest at 0.75. With bounciness 1 on either side it climbs back towards
        // 3, so 1.5 separates the two outcomes clearly.
        EXPECT_EQ(highestAfterFall > 1.5f, c.bounces) << c.ball << " on " << c.ground;
    }
}

} // namespace
} // namespace dt::test
