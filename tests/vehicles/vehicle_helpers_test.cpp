// The vehicle helpers and the motion steps of the seat sequences.
#include "platform/ui/drive_pedals.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/scrollbar.h"
#include "vehicle_fixture.h"
#include "vehicles/empty_parent_obj.h"
#include "vehicles/gear_box_value.h"
#include "vehicles/seat_motion.h"
#include "vehicles/spawn_random_vehicle.h"

namespace dt::test {

namespace {

using VehicleHelpersTest = VehicleTest;

// Runs the same steps for a car and a bike. The Bike flag decides which of the controller's two
// exit buttons the check is expected to work with.
TEST_F(VehicleHelpersTest, GroundRayShowsTheExitButtonOnlyOverGround)
{
    GameController& gc = controller();
    for (bool onBike : {false, true}) {
        // The two vehicles stand 10 apart, and both are away from the player at the origin.
        const float z = onBike ? 30.0f : 20.0f;
        SceneObject& v = place(onBike ? "Bike" : "Car", {0, 0.3f, z});
        SceneObject& point = place("RayPoint", {}, &v);
        point.transform().setLocalPosition({0, 0, 0});
        // A quarter turn about x points the ray's forward direction, +z, straight down. With the
        // point at the vehicle's own origin, the vehicle's height is also the ray's distance to
        // the ground.
        point.transform().setLocalRotation(fromEulerDegrees({90, 0, 0}));
        auto& check = v.add<CheckGroundRay>();
        check.raypoint = point;
        check.mask = Layers::everything;
        check.Bike = onBike;
        frame();
        SceneObject& button = onBike ? *gc.BikeOutBtn : *gc.CarOutBtn;
        // The test never assigns VehicleOutBtn, so the component must have found the right button
        // by itself.
        EXPECT_EQ(check.VehicleOutBtn.get(), &button);
        EXPECT_TRUE(button.activeSelf()) << "0.3 above the ground";
        v.transform().setPosition({0, 0.6f, z});
        frame();
        EXPECT_FALSE(button.activeSelf()) << "0.6 above: the half-unit ray misses";
        // Disabled before the vehicle is lowered again. At 0.3 a working check would show the
        // button, so a button that stays hidden proves that nothing touched it.
        check.setEnabled(false);
        v.transform().setPosition({0, 0.3f, z});
        frame();
        EXPECT_FALSE(button.activeSelf()) << "disabled, it leaves the button alone";
        check.setEnabled(true);
        frame();
        EXPECT_TRUE(button.activeSelf());
    }
}

TEST_F(VehicleHelpersTest, GearIconsFollowTheLeverOnlyAtItsEnds)
{
    SceneObject& lever = place("GearLever");
    auto& bar = lever.add<Scrollbar>();
    auto& gears = place("Gears").add<GearBoxValue>();
    gears.gearSlider = bar;
    gears.GearSprite = place("Forward");
    gears.ReverseSprite = place("Reverse");
    struct Step {
        float value;
        bool forward;
        bool reverse;
    };
    const Step steps[] = {
        {0.0f, true, false}, {0.5f, true, false}, {1.0f, false, true}, {0.3f, false, true}, {0.0f, true, false}};
    for (const Step& s : steps) {
        bar.setValue(s.value);
        frame();
        EXPECT_EQ(gears.GearSprite->activeSelf(), s.forward) << s.value;
        EXPECT_EQ(gears.ReverseSprite->activeSelf(), s.reverse) << s.value;
    }
}

TEST_F(VehicleHelpersTest, SpawnerPlacesOneOfItsVehiclesEachCall)
{
    SceneObject& point = place("SpawnPoint", {3, 0, 7});
    point.transform().setRotation(fromEulerDegrees({0, 90, 0}));
    SceneObject& o = place("Spawner");
    auto& spawner = o.add<SpawnRandomVehicle>();
    spawner.SpawnPoint = point;
    spawner.SpawnObjects = {bikeTemplate(2)};
    frame();
    auto placed = world.findAllNamed("Motorbike2(Clone)");
    ASSERT_EQ(placed.size(), 1u) << "one on its first frame";
    EXPECT_EQ(placed[0]->transform().position(), glm::vec3(3, 0, 7));
    EXPECT_NEAR(toEulerDegrees(placed[0]->transform().rotation()).y, 90.0f, 0.01f);
    spawner.SpawnVehicle();
    EXPECT_EQ(world.findAllNamed("Motorbike2(Clone)").size(), 2u);

    spawner.SpawnObjects = {carTemplate(1), carTemplate(3)};
    for (int i = 0; i < 20; ++i)
        spawner.SpawnVehicle();
    EXPECT_GT(world.findAllNamed("Car1(Clone)").size(), 0u);
    EXPECT_GT(world.findAllNamed("Car3(Clone)").size(), 0u);

    spawner.SpawnObjects = {nullptr};
    spawner.SpawnVehicle();
    EXPECT_TRUE(engine.log().contains("SpawnObjects[0] is not set; skipped"));
}

TEST_F(VehicleHelpersTest, EmptyParentLetsAnObjectLiveOnInWorldSpace)
{
    SceneObject& parent = place("Car", {5, 0, 5});
    parent.transform().setRotation(fromEulerDegrees({0, 45, 0}));
    SceneObject& child = place("Skidmarks", {6, 1, 5}, &parent);
    child.add<EmptyParentObj>();
    // Taken while the child still hangs under a moved and turned parent. Had only the local
    // position survived the detaching, the child would jump and the distance below would be far
    // from zero.
    glm::vec3 at = child.transform().position();
    frame();
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_NEAR(glm::distance(child.transform().position(), at), 0.0f, 1e-5f);
    // Moving the old parent afterwards shows that the link is really gone.
    parent.transform().setPosition({50, 0, 50});
    EXPECT_NEAR(glm::distance(child.transform().position(), at), 0.0f, 1e-5f);
}

TEST(SeatMotion, MoveAndTurnStepsAreBoundedAndLandExactly)
{
    EXPECT_EQ(moveTowards({0, 0, 0}, {1, 0, 0}, 0.25f), glm::vec3(0.25f, 0, 0));
    // Only 0.1 is left and the step allows 0.25, so the result must equal the target exactly.
    // Arrival is tested with no visible tolerance, so a near miss would matter.
    EXPECT_EQ(moveTowards({0, 0, 0}, {0.1f, 0, 0}, 0.25f), glm::vec3(0.1f, 0, 0));
    // The quaternion constructor takes w first, so this is no rotation at all.
    glm::quat from{1, 0, 0, 0};
    glm::quat to = fromEulerDegrees({0, 90, 0});
    glm::quat step = rotateTowards(from, to, 30.0f);
    // The angle between two rotations is twice the arc cosine of their dot product. The absolute
    // value is there because a quaternion and its negative are the same turn; the cap at 1 keeps
    // rounding from pushing acos out of its range.
    EXPECT_NEAR(glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(from, step))))), 30.0f, 0.01f);
    EXPECT_EQ(rotateTowards(step, to, 90.0f), to);
    // The short way round, even from the other sign of the same turn.
    glm::quat far = fromEulerDegrees({0, 170, 0});
    // From 170 to -170 degrees is 20 degrees across 180, so a step of 5 must give 175. The long
    // way round would give 165.
    glm::quat back = rotateTowards(far, fromEulerDegrees({0, -170, 0}), 5.0f);
    EXPECT_NEAR(std::abs(std::remainder(toEulerDegrees(back).y - 175.0f, 360.0f)), 0.0f, 0.1f);
}

TEST_F(VehicleHelpersTest, ArrivalNeedsTheSamePlaceAndFacing)
{
    SceneObject& a = place("A", {1, 0, 1});
    SceneObject& b = place("B", {1, 0, 1});
    EXPECT_TRUE(arrived(a.transform(), b.transform()));
    // A ten-thousandth of a unit is already enough to count as not there.
    a.transform().setPosition({1, 0, 1.0001f});
    EXPECT_FALSE(arrived(a.transform(), b.transform()));
    // The exact place is restored first, so the one degree of turn below is the only difference
    // left.
    a.transform().setPosition({1, 0, 1});
    a.transform().setRotation(fromEulerDegrees({0, 1, 0}));
    EXPECT_FALSE(arrived(a.transform(), b.transform()));
}

} // namespace

} // namespace dt::test

namespace dt::test {

namespace {

using PedalTest = VehicleTest;

TEST_F(PedalTest, APedalIsHeldWhileTouchedAndLetGoByAPanelOrByHiding)
{
    SceneObject& o = place("CarRaceBtn");
    auto& pedal = o.add<HoldButton>();
    PointerEvent press{};
    Dispatch::pointerDown(pedal, press);
    EXPECT_TRUE(pedal.held());
    world.callOnObject(o, "Release");
    EXPECT_FALSE(pedal.held()) << "what the result panels call";
    Dispatch::pointerDown(pedal, press);
    o.setActive(false);
    EXPECT_FALSE(pedal.held()) << "a hidden pedal hears no pointer-up";
    o.setActive(true);
    pedal.interactable = false;
    Dispatch::pointerDown(pedal, press);
    EXPECT_FALSE(pedal.held());
}

TEST_F(PedalTest, APlayerDrivenCarReadsTheOnScreenPedalsItWasHanded)
{
    SceneObject& canvas = place("CarCanvas");
    auto& pedals = canvas.add<DrivePedals>();
    pedals.throttle = place("Go").add<HoldButton>();
    pedals.steerRight = place("Right").add<HoldButton>();
    CarComponent& c = car(CarRole::Parked, {0, 0, 20});
    c._carController->setEnabled(true);
    c._carController->playerControl = true;
    c._carController->pedals = pedals;
    PointerEvent press{};
    Dispatch::pointerDown(*pedals.throttle, press);
    Dispatch::pointerDown(*pedals.steerRight, press);
    frame();
    EXPECT_EQ(c._carController->input().throttle, 1.0f);
    EXPECT_EQ(c._carController->input().steer, 1.0f);
    pedals.throttle->Release();
    frame();
    EXPECT_EQ(c._carController->input().throttle, 0.0f);
}

} // namespace

} // namespace dt::test
