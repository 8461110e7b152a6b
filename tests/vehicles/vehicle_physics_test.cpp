// Cars and bikes on real physics: how they accelerate, turn, stop and stand.
#include "content/vehicle_content.h"
#include "platform/bike/bike_controller.h"
#include "platform/car/car_controller.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "vehicles/bike_components.h"
#include "vehicles/car_component.h"

#include "support/game_test.h"
#include "support/labelled_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace dt::test {

namespace {

class VehiclePhysicsTest : public GameTest {
protected:
    VehiclePhysicsTest()
    {
        SceneObject& ground = world.create("Ground");
        ground.setTag("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.add<Collider>(boxShape({2000, 1, 2000}));
    }

    // Frames until `done` holds, at most `seconds` of them; whether it held.
    template <class Done>
    bool until(Done done, float seconds = 20.0f)
    {
        for (int i = 0, n = framesIn(seconds); i < n; ++i) {
            if (done())
                return true;
            frame();
        }
        return done();
    }

    // A car of that model at the origin facing +z, driven by code.
    CarController& car(int model, glm::vec3 at = {})
    {
        SceneObject& root = world.create("Car");
        root.transform().setPosition(at);
        CarComponent& c = buildCar(root, model, CarRole::Parked);
        c._carController->setEnabled(true);
        c._rigidbody->setKinematic(false);
        advance(1.0f); // settle on its springs
        return *c._carController;
    }

    BikeController& bike(int model)
    {
        SceneObject& root = world.create("Bike");
        BikeComponents& b = buildBike(root, model);
        b._bikePhysics->setEnabled(true);
        b._rigidbody->setKinematic(false);
        advance(1.0f);
        return *b._bikePhysics;
    }

    static float kmh(float metresPerSecond) { return metresPerSecond * 3.6f; }
    // Heading in degrees, 0 along +z and 90 along +x. It jumps from 180 to -180, so callers pass
    // differences through std::remainder before comparing them.
    static float yawOf(const Transform& t) { return glm::degrees(std::atan2(t.forward().x, t.forward().z)); }
};

struct ModelCase {
    const char* label;
    int model;
};

const ModelCase carCases[] = {{"Saloon", 1}, {"Hatchback", 2}, {"Pickup", 3}, {"Van", 4}, {"Sports", 5}};

// Joins the physics scene with a ModelCase parameter, so each TEST_P below runs once for each car
// model.
class CarModelTest : public VehiclePhysicsTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(CarModelTest, FullThrottleReaches60KmhOnAStraightWithin10Seconds)
{
    CarController& c = car(GetParam().model);
    c.setInput({1.0f, 0.0f, false});
    // The ten seconds start after the settling second inside car().
    EXPECT_TRUE(until([&] { return c.speed() >= 60.0f; }, 10.0f)) << "reached only " << c.speed() << " km/h";
    // The car starts at x = 0 facing +z, so x is its sideways drift.
    EXPECT_NEAR(c.transform().position().x, 0.0f, 0.5f) << "a straight run drifts sideways";
    // An up.y of 0.98 is a lean of about 11 degrees.
    EXPECT_GT(c.transform().up().y, 0.98f);
}

TEST_P(CarModelTest, StaysUprightThroughARightAngleTurnAt40Kmh)
{
    CarController& c = car(GetParam().model);
    c.setInput({1.0f, 0.0f, false});
    ASSERT_TRUE(until([&] { return c.speed() >= 40.0f; }));
    // Measured after the run-up, so only the turn made in the corner counts.
    float startYaw = yawOf(c.transform());
    float lowestUp = 1.0f;
    float turned = 0.0f;
    // At most 900 frames, 15 seconds; a car that cannot make the turn in that time fails the check
    // on turned below.
    for (int i = 0; i < 60 * 15 && turned < 90.0f; ++i) {
        // Hold 40 km/h through the corner.
        c.setInput({c.speed() < 40.0f ? 0.6f : 0.0f, 1.0f, false});
        frame();
        // The lowest value of the whole corner is kept, since a car that tips and falls back would
        // look fine at the end.
        lowestUp = std::min(lowestUp, c.transform().up().y);
        // The remainder keeps the difference right across the jump at 180: from 179 to -179
        // degrees counts as 2, not 358.
        turned = std::abs(std::remainder(yawOf(c.transform()) - startYaw, 360.0f));
    }
    EXPECT_GE(turned, 90.0f);
    EXPECT_GT(lowestUp, 0.9f) << "the car leaned more than about 25 degrees";
    for (std::size_t w = 0; w < c.wheels.size(); ++w)
        EXPECT_TRUE(c.wheelOnGround(w)) << "wheel " << w;
}

TEST_P(CarModelTest, StopsWithinTwoCarLengthsFrom30Kmh)
{
    CarController& c = car(GetParam().model);
    c.setInput({1.0f, 0.0f, false});
    ASSERT_TRUE(until([&] { return c.speed() >= 30.0f; }));
    glm::vec3 braking = c.transform().position();
    // The brake pedal held until the car stands; held longer it would reverse.
    c.setInput({-1.0f, 0.0f, false});
    // forwardSpeed is signed, so this also holds for a car that is already rolling backwards.
    EXPECT_TRUE(until([&] { return c.forwardSpeed() < 0.3f; }, 3.0f));
    // Two lengths of 4.5 m. Stopping from 30 km/h, about 8.3 m/s, within 9 m takes an average of
    // about 3.9 m/s² of braking.
    EXPECT_LT(glm::distance(c.transform().position(), braking), 9.0f);
    EXPECT_NEAR(c.transform().position().x, braking.x, 0.3f) << "swerved under braking";
}

// Three tests for five models make 15 runs.
INSTANTIATE_TEST_SUITE_P(Vehicles, CarModelTest, ::testing::ValuesIn(carCases));

TEST_F(VehiclePhysicsTest, ParkedCarStaysWhereItWasLeft)
{
    SceneObject& root = world.create("Parked");
    root.transform().setPosition({5, 0, 5});
    buildCar(root, 1, CarRole::Parked);
    advance(10.0f);
    EXPECT_EQ(root.transform().position(), glm::vec3(5, 0, 5));

    // Woken but left alone, it settles on its springs and does not creep.
    CarController& c = car(2, {-5, 0, 0});
    glm::vec3 settled = c.transform().position();
    advance(10.0f);
    EXPECT_LT(glm::distance(c.transform().position(), settled), 0.05f);
    EXPECT_GT(c.transform().up().y, 0.999f);
}

TEST_F(VehiclePhysicsTest, ReverseAfterStopping)
{
    CarController& c = car(1);
    // The same input that brakes a moving car drives a standing one backwards.
    c.setInput({-1.0f, 0.0f, false});
    advance(3.0f);
    EXPECT_LT(c.forwardSpeed(), -2.0f);
    EXPECT_LT(c.transform().position().z, -2.0f);
}

TEST_F(VehiclePhysicsTest, SteeringLockNarrowsWithSpeed)
{
    CarController& c = car(1);
    c.setInput({0.0f, 1.0f, false});
    // Gives the steering time to reach full lock before the angle is read.
    advance(1.0f);
    float atRest = c.steerAngle();
    // The wheel is straightened for the run-up, so the car gathers speed in a straight line.
    c.setInput({1.0f, 0.0f, false});
    ASSERT_TRUE(until([&] { return c.speed() >= 80.0f; }));
    c.setInput({0.0f, 1.0f, false});
    advance(0.5f);
    EXPECT_NEAR(atRest, c.maxSteerAngle, 0.5f);
    // At 80 km/h the angle must be under 60 percent of the one at rest; from a lock of 30 degrees
    // it would have to fall below 18.
    EXPECT_LT(c.steerAngle(), atRest * 0.6f);
}

TEST_F(VehiclePhysicsTest, OverturnedCarIsSetBackOnItsWheelsAfterAboutThreeSeconds)
{
    CarController& c = car(1);
    Transform& t = c.transform();
    // On its roof, heading 30 degrees, and lifted to 1.5 so that it drops onto the ground and does
    // not start inside it.
    t.setPose({{0, 1.5f, 0}, fromEulerDegrees({0, 30, 180})});
    advance(2.0f);
    EXPECT_LT(t.up().y, 0.0f) << "righted too soon";
    advance(3.0f);
    // Six seconds have passed in all after this, which leaves time to be righted and then to come
    // to rest on the wheels.
    advance(1.0f);
    EXPECT_GT(t.up().y, 0.99f);
    // Righting may swing the car a little, so the heading only has to be within 20 degrees of the
    // original 30.
    EXPECT_NEAR(std::remainder(yawOf(t) - 30.0f, 360.0f), 0.0f, 20.0f) << "kept its heading";
    EXPECT_LT(t.position().y, 0.5f);
}

// The drawn wheel's turn about the car's vertical and about its axle.
struct WheelTurn {
    float steer; // degrees, right positive
    float roll; // radians, the top moving forward positive
};

WheelTurn turnOf(const SceneObject& wheel, const Transform& car)
{
    const glm::quat local = glm::inverse(car.rotation()) * wheel.transform().rotation();
    const glm::vec3 axle = local * glm::vec3(1, 0, 0);
    const glm::vec3 top =
        glm::angleAxis(-std::atan2(-axle.z, axle.x), glm::vec3(0, 1, 0)) * (local * glm::vec3(0, 1, 0));
    return {glm::degrees(std::atan2(-axle.z, axle.x)), std::atan2(top.z, top.y)};
}

TEST_F(VehiclePhysicsTest, DrawnWheelsStandOnTheGroundSteerAndRoll)
{
    CarController& c = car(1);
    for (const CarWheel& w : c.wheels)
        EXPECT_NEAR(w.model->transform().position().y, c.wheelRadius, 0.05f) << "on the ground";

    c.setInput({0.0f, 1.0f, false});
    advance(1.0f);
    // Wheels that steer must show the controller's angle; the others must stay straight.
    for (const CarWheel& w : c.wheels)
        EXPECT_NEAR(turnOf(*w.model, c.transform()).steer, w.steers ? c.steerAngle() : 0.0f, 0.5f);
    // Without this, a steering angle stuck at zero would pass the loop above.
    EXPECT_GT(c.steerAngle(), 20.0f);

    c.setInput({0.3f, 0.0f, false});
    ASSERT_TRUE(until([&] { return c.forwardSpeed() > 3.0f; }, 5.0f));
    const CarWheel& rear = c.wheels.back();
    const float before = turnOf(*rear.model, c.transform()).roll;
    const float from = c.transform().position().z;
    // Five physics steps: well under half a turn at this speed.
    advance(0.1f);
    // Roll readings wrap at half a turn, so the difference is brought back into range: from 3.0 to
    // -3.0 radians is a step of about 0.28, not -6.0. This works only while less than half a turn
    // lies between the two readings.
    const float rolled = std::remainder(turnOf(*rear.model, c.transform()).roll - before, 2.0f * glm::pi<float>());
    // A wheel that rolls without slipping turns by the distance travelled divided by its radius.
    // The car runs straight along z, so the change in z is that distance.
    EXPECT_NEAR(rolled, (c.transform().position().z - from) / c.wheelRadius, 0.1f);
    EXPECT_GT(rolled, 0.0f);
}

TEST_F(VehiclePhysicsTest, ACarLeftWithoutThrottleComesToRestAndStaysThere)
{
    struct Case {
        const char* label;
        float kmh;
        float seconds; // to come to rest in
        glm::vec3 start;
    };
    // The coasting car starts far back so that it rolls out on the ground's middle.
    const Case cases[] = {{"creeping", 5.4f, 2.0f, {10, 0, 0}}, {"coasting from 30 km/h", 30.0f, 40.0f, {20, 0, -140}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        CarController& c = car(1, k.start);
        c.setInput({1.0f, 0.0f, false});
        ASSERT_TRUE(until([&] { return c.speed() >= k.kmh; }));
        // Empty input means no throttle, no steering and no brake, so the car has to come to rest
        // by itself.
        c.setInput({});
        EXPECT_TRUE(until([&] { return c.speed() < 0.1f; }, k.seconds)) << c.speed() << " km/h left";
        const glm::vec3 stopped = c.transform().position();
        advance(5.0f);
        // At most 2 cm in five seconds, so a slow creep fails even where the speed alone would
        // look like a standstill.
        EXPECT_LT(glm::distance(c.transform().position(), stopped), 0.02f) << "held where it stopped";
        // Switched off but left in the world, so it takes no further part while the next case's
        // car drives.
        c.setEnabled(false);
    }
}

// The ways a car's vehicle can lose its controller or its body.
struct Departure {
    const char* label;
    // Takes the world as well, because removing a component or an object goes through it.
    std::function<void(CarController&, World&)> leave;
    // Whether the component still exists, not whether it is enabled: a disabled controller counts
    // as staying.
    bool controllerStays;
    bool bodyStays; // in the world, simulated
};

class CarDepartureTest : public VehiclePhysicsTest, public ::testing::WithParamInterface<Departure> {};

TEST_P(CarDepartureTest, TheVehicleLeavesTheWorldWithItAndNothingDrivesOn)
{
    CarController& c = car(1);
    ASSERT_TRUE(c.onWheels());
    c.setInput({1.0f, 0.0f, false});
    advance(1.0f);
    Ref<CarController> controller(c);
    Ref<RigidBody> body(c.get<RigidBody>());
    const float speedThen = glm::length(body->velocity());
    GetParam().leave(c, world);
    frame();
    ASSERT_EQ(controller.get() != nullptr, GetParam().controllerStays);
    if (controller) {
        EXPECT_FALSE(controller->onWheels());
    }
    // The world steps on: a vehicle left in it would run on a freed controller or body.
    advance(2.0f);
    if (GetParam().bodyStays) {
        EXPECT_LT(glm::length(body->velocity()), speedThen) << "the engine went with the controller";
    }
}

// A disabled body still exists as a component but is no longer simulated, so bodyStays is false
// there just as it is for a removed one.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, CarDepartureTest,
    ::testing::Values(
        Departure{"ControllerDisabled", [](CarController& c, World&) { c.setEnabled(false); }, true, true},
        Departure{"ControllerRemoved", [](CarController& c, World& w) { w.destroy(c); }, false, true},
        Departure{"BodyDisabled", [](CarController& c, World&) { c.get<RigidBody>()->setEnabled(false); }, true, false},
        Departure{"BodyRemoved", [](CarController& c, World& w) { w.destroy(*c.get<RigidBody>()); }, true, false},
        Departure{"CarHidden", [](CarController& c, World&) { c.object().setActive(false); }, true, false},
        Departure{"CarDestroyed", [](CarController& c, World& w) { w.destroy(c.object()); }, false, false}));

TEST_F(VehiclePhysicsTest, AHiddenCarDrivesAgainWhenShown)
{
    CarController& c = car(1);
    c.object().setActive(false);
    advance(0.5f);
    c.object().setActive(true);
    // A single frame has to be enough to put the car back on its wheels.
    frame();
    EXPECT_TRUE(c.onWheels());
    c.setInput({1.0f, 0.0f, false});
    advance(2.0f);
    // From a standstill, 3 m in 2 seconds needs an average of 1.5 m/s², which a car whose wheels
    // do not drive would not manage.
    EXPECT_GT(c.transform().position().z, 3.0f);
}

TEST_F(VehiclePhysicsTest, BikeAtRestStaysUprightForAMinute)
{
    BikeController& b = bike(1);
    // Read after the settling second, so it is the bike's resting height.
    float height = b.transform().position().y;
    advance(60.0f);
    EXPECT_GT(b.transform().up().y, 0.999f);
    EXPECT_NEAR(b.transform().position().y, height, 0.02f);
    EXPECT_LT(b.speed(), 0.1f);
}

TEST_F(VehiclePhysicsTest, BikeLeansIntoItsTurnsAndStraightensAfter)
{
    BikeController& b = bike(4);
    engine.input().setAxis("Vertical", 1.0f);
    ASSERT_TRUE(until([&] { return b.speed() >= 40.0f; }));
    float startYaw = b.heading();
    engine.input().setAxis("Horizontal", 1.0f);
    engine.input().setAxis("Vertical", 0.3f);
    advance(1.5f);
    EXPECT_GT(b.lean(), 8.0f) << "a right turn leans right";
    EXPECT_LT(b.transform().right().y, -0.1f) << "the drawn bike leans too, its top to the right";
    EXPECT_GT(std::remainder(b.heading() - startYaw, 360.0f), 20.0f);
    engine.input().setAxis("Horizontal", 0.0f);
    advance(2.0f);
    EXPECT_LT(std::abs(b.lean()), 2.0f);
    EXPECT_GT(b.transform().up().y, 0.99f);
    engine.input().setAxis("Vertical", 0.0f);
}

TEST_F(VehiclePhysicsTest, BikeReachesCitySpeedsAndBrakes)
{
    BikeController& b = bike(1);
    engine.input().setAxis("Vertical", 1.0f);
    advance(8.0f);
    EXPECT_GT(b.speed(), 60.0f);
    engine.input().setAxis("Vertical", -1.0f);
    EXPECT_TRUE(until([&] { return b.forwardSpeed() < 0.3f; }, 4.0f)) << b.speed() << " km/h left";
    engine.input().setAxis("Vertical", 0.0f);
    EXPECT_GT(b.transform().up().y, 0.999f);
}

// Ridden head-on into a wall, the bike is not left stuck there: held
// throttle and a steer turn it away from the wall and it rides off along it.
TEST_F(VehiclePhysicsTest, BikeAgainstAWallTurnsAwayOnTheSteerAndRidesOff)
{
    SceneObject& wall = world.create("Wall");
    wall.transform().setPosition({0, 2, 12});
    wall.add<Collider>(boxShape({40, 4, 1}));
    BikeController& b = bike(1);
    engine.input().setAxis("Vertical", 1.0f);
    advance(5.0f);
    ASSERT_LT(b.speed(), 3.0f) << "it stands against the wall";
    const glm::vec3 stuckAt = b.transform().position();
    engine.input().setAxis("Horizontal", 1.0f);
    advance(2.0f);
    engine.input().setAxis("Horizontal", 0.0f);
    advance(2.0f);
    engine.input().setAxis("Vertical", 0.0f);
    EXPECT_GT(std::abs(yawOf(b.transform())), 45.0f) << "turned away from the wall";
    EXPECT_GT(glm::distance(b.transform().position(), stuckAt), 4.0f) << "and rode off";
    EXPECT_LT(b.transform().position().z, 12.0f) << "not through the wall";
    EXPECT_GT(b.transform().up().y, 0.99f);
}

} // namespace

} // namespace dt::test
