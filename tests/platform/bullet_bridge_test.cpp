#include "platform/engine.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace dt {
namespace {

constexpr int carLayer = 9;

// What the car package does with the bridge: a four-wheeled raycast vehicle
// on its object's body, made when the body joins and dropped when it leaves.
class TestVehicle : public Component {
public:
    float engineForce = 0.0f;
    int detachments = 0;
    btRaycastVehicle* vehicle() const { return vehicle_.get(); }

protected:
    void onEnable() override
    {
        btRigidBody* chassis = bullet::rigidBodyOf(*get<RigidBody>());
        ASSERT_NE(chassis, nullptr);
        raycaster_ = std::make_unique<bullet::VehicleRaycaster>(physics(), *chassis, ~Layers::mask(carLayer));
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, chassis, raycaster_.get());
        vehicle_->setCoordinateSystem(0, 1, 2);
        for (const float x : {-0.9f, 0.9f})
            for (const float z : {-1.4f, 1.4f})
                vehicle_->addWheel({x, -0.1f, z}, {0, -1, 0}, {-1, 0, 0}, 0.5f, 0.35f, tuning_, z > 0);
        for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
            btWheelInfo& wheel = vehicle_->getWheelInfo(i);
            wheel.m_suspensionStiffness = 30.0f;
            wheel.m_wheelsDampingRelaxation = 2.3f;
            wheel.m_wheelsDampingCompression = 4.4f;
            wheel.m_frictionSlip = 1.2f;
        }
        ASSERT_TRUE(bullet::attachAction(*get<RigidBody>(), *vehicle_, [this] {
            ++detachments;
            vehicle_.reset();
            raycaster_.reset();
        }));
    }

    void onPhysicsStep() override
    {
        if (!vehicle_)
            return;
        for (int i = 0; i < vehicle_->getNumWheels(); ++i)
            vehicle_->applyEngineForce(vehicle_->getWheelInfo(i).m_bIsFrontWheel ? 0.0f : engineForce, i);
    }

private:
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<bullet::VehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

// Counts the world's steps it sees, to show when it has left the world.
struct CountingAction : btActionInterface {
    int steps = 0;
    void updateAction(btCollisionWorld*, btScalar) override { ++steps; }
    void debugDraw(btIDebugDraw*) override {}
};

class BulletBridgeTest : public ::testing::Test {
public:
    void seconds(float s) { test::runFor(engine, s, Clock::physicsStep); }

    SceneObject& ground()
    {
        SceneObject& o = world.create("Ground");
        o.transform().setPosition({0, -0.5f, 0});
        o.add<Collider>(boxShape({200, 1, 200}));
        return o;
    }

    SceneObject& car(glm::vec3 position)
    {
        SceneObject& o = world.create("Car");
        o.setLayer(carLayer);
        o.transform().setPosition(position);
        BodySettings settings;
        settings.mass = 800.0f;
        settings.canSleep = false;
        settings.centerOfMass = {0, -0.4f, 0};
        o.add<RigidBody>(settings);
        o.add<Collider>(boxShape({1.8f, 0.6f, 4.0f}));
        o.add<TestVehicle>();
        return o;
    }

    Engine engine{};
    World& world = engine.world();
};

TEST_F(BulletBridgeTest, VehicleRestsOnItsWheelsAndDrivesUnderEngineForce)
{
    ground();
    SceneObject& o = car({0, 1.2f, 0});
    TestVehicle& v = *o.get<TestVehicle>();
    seconds(3.0f);

    // Held up by its suspension: the box never touches the ground and is still.
    for (int i = 0; i < v.vehicle()->getNumWheels(); ++i)
        EXPECT_TRUE(v.vehicle()->getWheelInfo(i).m_raycastInfo.m_isInContact) << "wheel " << i;
    const glm::vec3 rest = o.transform().position();
    EXPECT_GT(rest.y - 0.3f, 0.2f);
    EXPECT_NEAR(rest.x, 0.0f, 0.01f);
    EXPECT_NEAR(rest.z, 0.0f, 0.01f);
    // The velocity read between steps carries the wheels' last push against
    // gravity, so stillness shows in the pose.
    seconds(1.0f);
    EXPECT_LT(glm::distance(o.transform().position(), rest), 0.005f);

    v.engineForce = 2000.0f;
    seconds(2.0f);
    const glm::vec3 driven = o.transform().position();
    EXPECT_GT(driven.z - rest.z, 2.0f);
    EXPECT_NEAR(driven.x, 0.0f, 0.2f);
    EXPECT_NEAR(driven.y, rest.y, 0.1f);
    EXPECT_GT(v.vehicle()->getCurrentSpeedKmHour(), 5.0f);
}

TEST_F(BulletBridgeTest, VehicleIsDroppedWhenItsObjectGoesAndMadeAgainWhenItComesBack)
{
    ground();
    SceneObject& o = car({0, 1.2f, 0});
    TestVehicle& v = *o.get<TestVehicle>();
    seconds(1.0f);

    o.setActive(false);
    EXPECT_EQ(v.detachments, 1);
    EXPECT_EQ(v.vehicle(), nullptr);
    seconds(0.5f);

    o.setActive(true);
    ASSERT_NE(v.vehicle(), nullptr);
    v.engineForce = 2000.0f;
    seconds(2.0f);
    EXPECT_GT(o.transform().position().z, 2.0f);

    world.destroy(o);
    seconds(0.5f);
    SceneObject& second = car({5, 1.2f, 0});
    seconds(1.0f);
    EXPECT_NE(second.get<TestVehicle>()->vehicle(), nullptr);
}

struct LeaveCase {
    const char* name;
    std::function<void(SceneObject&, World&)> leave;
    friend void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }
};

class ActionLifetimeTest : public BulletBridgeTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ActionLifetimeTest, ActionLeavesTheWorldWithItsBodyAndIsToldOnce)
{
    SceneObject& o = world.create("Body");
    RigidBody& body = o.add<RigidBody>();
    o.add<Collider>(sphereShape(0.5f));
    CountingAction action;
    int detached = 0;
    ASSERT_TRUE(bullet::attachAction(body, action, [&] { ++detached; }));
    seconds(0.1f);
    EXPECT_EQ(action.steps, 5);

    GetParam().leave(o, world);
    seconds(0.1f);
    EXPECT_EQ(detached, 1);
    // Destruction waits for the end of the frame that asked for it.
    EXPECT_LE(action.steps, 6);
    const int stepsAfterLeaving = action.steps;
    seconds(0.1f);
    EXPECT_EQ(action.steps, stepsAfterLeaving);
    EXPECT_EQ(detached, 1);
}

INSTANTIATE_TEST_SUITE_P(
    BulletBridge, ActionLifetimeTest,
    ::testing::Values(LeaveCase{"Deactivated", [](SceneObject& o, World&) { o.setActive(false); }},
                      LeaveCase{"BodyDisabled", [](SceneObject& o, World&) { o.get<RigidBody>()->setEnabled(false); }},
                      LeaveCase{"BodyDestroyed", [](SceneObject& o, World& w) { w.destroy(*o.get<RigidBody>()); }},
                      LeaveCase{"ObjectDestroyed", [](SceneObject& o, World& w) { w.destroy(o); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletBridgeTest, DetachedOrRefusedActionsAreNotStepped)
{
    SceneObject& o = world.create("Body");
    RigidBody& body = o.add<RigidBody>();
    o.add<Collider>(sphereShape(0.5f));
    CountingAction action;
    int detached = 0;
    ASSERT_TRUE(bullet::attachAction(body, action, [&] { ++detached; }));
    bullet::detachAction(body, action);
    seconds(0.1f);
    EXPECT_EQ(action.steps, 0);
    o.setActive(false);
    EXPECT_EQ(detached, 0);

    // Not in the world: nothing to step with.
    EXPECT_EQ(bullet::rigidBodyOf(body), nullptr);
    EXPECT_FALSE(bullet::attachAction(body, action, [&] { ++detached; }));
    o.setActive(true);
    seconds(0.1f);
    EXPECT_EQ(action.steps, 0);
}

TEST_F(BulletBridgeTest, RayIgnoresTriggersMaskedLayersAndTheIgnoredBody)
{
    ground();
    SceneObject& o = car({0, 1.2f, 0});
    SceneObject& zone = world.create("Zone");
    zone.transform().setPosition({0, 0.2f, 0});
    zone.add<Collider>(boxShape({4, 0.2f, 4})).setTrigger(true);
    SceneObject& plank = world.create("Plank");
    plank.setLayer(carLayer);
    plank.transform().setPosition({0, 0.5f, 0});
    plank.add<Collider>(boxShape({4, 0.1f, 4}));
    engine.frame(Clock::physicsStep);
    const btRigidBody* chassis = bullet::rigidBodyOf(*o.get<RigidBody>());
    ASSERT_NE(chassis, nullptr);

    const btVector3 from(0, 3, 0);
    const btVector3 to(0, -1, 0);
    const auto unfiltered = bullet::castRay(engine.physics(), from, to, Layers::everything);
    ASSERT_TRUE(unfiltered);
    EXPECT_EQ(unfiltered->object, chassis);

    const auto past = bullet::castRay(engine.physics(), from, to, Layers::everything, chassis);
    ASSERT_TRUE(past);
    EXPECT_NEAR(past->point.y(), 0.55f, 0.01f) << "the plank";

    const auto toGround = bullet::castRay(engine.physics(), from, to, ~Layers::mask(carLayer));
    ASSERT_TRUE(toGround);
    EXPECT_NEAR(toGround->point.y(), 0.0f, 0.01f);
    EXPECT_NEAR(toGround->normal.y(), 1.0f, 0.001f);
    EXPECT_NEAR(toGround->fraction, 0.75f, 0.01f);
}

TEST_F(BulletBridgeTest, CentreOfMassMovesTheBulletBodyButNotTheObject)
{
    SceneObject& o = world.create("Body");
    o.transform().setPosition({1, 5, 0});
    BodySettings settings;
    settings.useGravity = false;
    settings.angularDrag = 0.0f;
    settings.centerOfMass = {0, -0.5f, 0};
    RigidBody& body = o.add<RigidBody>(settings);
    o.add<Collider>(boxShape({1, 2, 1}));
    btRigidBody* bt = bullet::rigidBodyOf(body);
    ASSERT_NE(bt, nullptr);
    EXPECT_NEAR(bt->getCenterOfMassPosition().y(), 4.5f, 1e-5f);

    // Spun about its centre of mass, the object's origin circles it.
    body.setAngularVelocity({0, 0, 3.14159265f});
    seconds(1.0f);
    EXPECT_NEAR(o.transform().position().x, 1.0f, 0.02f);
    EXPECT_NEAR(o.transform().position().y, 4.0f, 0.02f);
    EXPECT_NEAR(bt->getCenterOfMassPosition().y(), 4.5f, 1e-4f);

    // Moved later, the body follows and the object stays where it is.
    settings.centerOfMass = {0, 0, 0};
    settings.useGravity = false;
    body.setSettings(settings);
    body.setAngularVelocity({0, 0, 0});
    const glm::vec3 before = o.transform().position();
    seconds(0.1f);
    EXPECT_NEAR(glm::distance(o.transform().position(), before), 0.0f, 1e-4f);
    EXPECT_NEAR(bt->getCenterOfMassPosition().y(), before.y, 1e-4f);
}

} // namespace
} // namespace dt
