#include "traffic_fixture.h"

#include "content/city_blocks.h"
#include "flow/task_manager.h"
#include "platform/preference_store.h"
#include "platform/traffic/street_population.h"
#include "platform/traffic/traffic_anti_roll_bar.h"
#include "platform/traffic/traffic_lane_ai.h"
#include "vehicles/car_component.h"
#include "vehicles/drive_vehicleee.h"

namespace dt::test {
namespace {

// Stored under "Mode"; the wreck test sets it together with level 4.
constexpr int missionMode = 2;

// Traffic cars of the game's own models around a player on the city's lanes.
class TrafficTakeoverTest : public TrafficTest {
protected:
    void SetUp() override
    {
        streets(cityRoads());
        hero = &player({0, 0, 0});
        cars = &traffic(templates.cars, 5);
        advance(1.0f);
    }

    // Needs a populated street. Keep the returned reference: after a takeover the car is no longer
    // among the agents, so a second call would give another one.
    CarComponent& firstCar() { return *cars->agents().front()->get<CarComponent>(); }

    SceneObject* hero = nullptr;
    StreetPopulation* cars = nullptr;
};

TEST_F(TrafficTakeoverTest, ATrafficCarCarriesItsTrafficPartsInItsCarComponent)
{
    for (const auto& agent : cars->agents()) {
        const CarComponent* car = agent->get<CarComponent>();
        ASSERT_NE(car, nullptr);
        EXPECT_TRUE(car->TrafficAICar);
        EXPECT_EQ(car->_trafficCarDrive.get(), agent->get<TrafficCarDrive>());
        EXPECT_EQ(car->_trafficAI.get(), agent->get<TrafficLaneAI>());
        EXPECT_EQ(car->_trafficAntiRollBar.get(), agent->get<TrafficAntiRollBar>());
        EXPECT_EQ(static_cast<const TrafficCarDrive&>(*agent).wheels.size(), car->TrafficCarWheels.size());
    }
}

TEST_F(TrafficTakeoverTest, TakenOverTheCarLeavesTheTrafficForGood)
{
    // It stands, as a car the player walks up to does.
    CarComponent& car = firstCar();
    car.object().get<TrafficLaneAI>()->setEnabled(false);
    advance(2.0f);
    ASSERT_EQ(car.object().get<TrafficCarDrive>()->speed(), 0.0f);
    auto& taker = world.create("Taker").add<DriveVehicleee>();
    taker.carComponents = car;
    taker.DisableTrafficComponents();
    advance(0.5f);
    EXPECT_EQ(car.object().get<TrafficCarDrive>(), nullptr);
    EXPECT_EQ(car.object().get<TrafficLaneAI>(), nullptr);
    EXPECT_EQ(car.object().get<TrafficAntiRollBar>(), nullptr);
    EXPECT_FALSE(car._rigidbody->isKinematic());
    for (const auto& agent : cars->agents())
        EXPECT_NE(&agent->object(), &car.object());
    EXPECT_EQ(cars->agents().size(), 5u) << "another car takes its place";
    // Measured half a second after the takeover, so that settling in that time is not mistaken for
    // driving.
    const glm::vec3 left = car.transform().position();
    advance(3.0f);
    EXPECT_LT(glm::distance(car.transform().position(), left), 0.5f) << "nothing drives it any more";
}

TEST_F(TrafficTakeoverTest, ACarTakenWhileCreepingPullsUpAndWaitsForThePlayer)
{
    CarComponent& car = firstCar();
    car.object().get<TrafficLaneAI>()->setEnabled(false);
    TrafficCarDrive& drive = *car.object().get<TrafficCarDrive>();
    for (int i = 0; i < 60; ++i) {
        drive.commandSpeed(1.5f);
        frame();
    }
    ASSERT_FLOAT_EQ(drive.speed(), 1.5f);
    auto& taker = world.create("Taker").add<DriveVehicleee>();
    taker.carComponents = car;
    taker.DisableTrafficComponents();
    const glm::vec3 taken = car.transform().position();
    advance(2.0f);
    const glm::vec3 pulledUp = car.transform().position();
    EXPECT_LT(glm::distance(pulledUp, taken), 1.5f);
    advance(5.0f);
    EXPECT_LT(glm::distance(car.transform().position(), pulledUp), 0.05f)
        << "it stands while nobody presses the throttle";
}

TEST_F(TrafficTakeoverTest, ThreeTrafficCarsWreckedAtLevel4CountForItsTarget)
{
    engine.preferences().setInt("Mode", missionMode);
    engine.preferences().setInt("CurrentLevel", 4);
    std::vector<SceneObject*> wrecked;
    for (int i = 0; i < 3; ++i) {
        CarComponent& car = *cars->agents()[static_cast<std::size_t>(i)]->get<CarComponent>();
        // Health is set directly, without a bullet or rocket, so the wreck has to come from the
        // cars' own check during the next frame.
        car.CarHealth = 0;
        wrecked.push_back(&car.object());
    }
    frame();
    EXPECT_EQ(TaskManager::DestroyCarsCount.value(), 3);
    // The saved pointers stay usable because a wrecked traffic car is switched off and later
    // reused, not destroyed.
    for (SceneObject* car : wrecked)
        EXPECT_FALSE(car->activeSelf());
    advance(1.0f);
    for (SceneObject* car : wrecked) {
        EXPECT_TRUE(car->activeSelf()) << "back in the traffic elsewhere";
        EXPECT_GE(glm::distance(car->transform().position(), hero->transform().position()), cars->hiddenDistance);
        EXPECT_EQ(car->get<CarComponent>()->CarHealth, 100);
    }
}

} // namespace
} // namespace dt::test
