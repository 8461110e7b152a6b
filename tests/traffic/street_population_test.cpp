#include "traffic_fixture.h"

#include "content/city_blocks.h"
#include "platform/traffic/street_population.h"

namespace dt::test {
namespace {

class StreetPopulationTest : public TrafficTest {
protected:
    void SetUp() override { streets(cityRoads()); }

    int within(const StreetPopulation& p, glm::vec3 centre, float radius) const
    {
        int n = 0;
        for (const auto& a : p.agents())
            if (a && a->object().activeInHierarchy() && glm::distance(a->transform().position(), centre) <= radius)
                ++n;
        return n;
    }
};

TEST_F(StreetPopulationTest, TheStreetsStayFullAsThePlayerCrossesTheCity)
{
    SceneObject& root = world.create("Environment");
    buildStreetLife(templates, root);
    auto* cars = root.find("Traffic")->get<StreetPopulation>();
    auto* people = root.find("Pedestrians")->get<StreetPopulation>();
    // The player drives across the city from one corner to the other in half a minute.
    SceneObject& hero = player({-125, 0, -125});
    frame();

    int fewestCars = 1000;
    int fewestPeople = 1000;
    float farthestCar = 0.0f;
    float nearestNewCar = 1000.0f;
    std::map<const StreetAgent*, glm::vec3> seen;
    for (int second = 0; second < 30; ++second) {
        for (int i = 0; i < 60; ++i) {
            const float t = static_cast<float>(second * 60 + i) / 1800.0f;
            hero.transform().setPosition({-125.0f + 250.0f * t, 0, -125.0f + 250.0f * t});
            frame();
        }
        const glm::vec3 at = hero.transform().position();
        if (second >= 1) {
            fewestCars = std::min(fewestCars, within(*cars, at, trafficRadius));
            fewestPeople = std::min(fewestPeople, within(*people, at, pedestrianRadius));
        }
        for (const auto& a : cars->agents()) {
            if (!a->object().activeInHierarchy())
                continue;
            const glm::vec3 p = a->transform().position();
            farthestCar = std::max(farthestCar, glm::distance(p, at));
            // A car that jumped since the last look was taken away and placed anew.
            auto known = seen.find(a.get());
            if (known != seen.end() && glm::distance(known->second, p) > 30.0f)
                nearestNewCar = std::min(nearestNewCar, glm::distance(p, at));
            seen[a.get()] = p;
        }
    }
    EXPECT_GE(fewestCars, 40);
    EXPECT_GE(fewestPeople, 60);
    EXPECT_LE(farthestCar, cars->farDistance + 15.0f) << "cars far behind are taken away";
    EXPECT_LT(nearestNewCar, 1000.0f) << "some cars were moved on";
    EXPECT_GE(nearestNewCar, cars->hiddenDistance - 10.0f) << "new cars appear out of sight";
}

TEST_F(StreetPopulationTest, TrafficKeepsFlowingRoundThePlayerStandingInTheMiddleJunction)
{
    // Where the player starts: queues must not spread until the streets lock.
    player({0, 0, 0});
    SceneObject& holder = world.create("Traffic");
    auto& cars = holder.add<StreetPopulation>();
    cars.graph = std::shared_ptr<const RoadGraph>(network, &network->lanes);
    cars.templates = templates.cars;
    cars.count = trafficCarCount;
    cars.radius = trafficRadius;
    cars.farDistance = trafficRadius + 25.0f;
    advance(120.0f);
    int stopped = 0;
    float total = 0.0f;
    for (const auto& a : cars.agents()) {
        const auto& drive = static_cast<const TrafficCarDrive&>(*a);
        total += drive.speed();
        stopped += drive.speed() < 0.1f ? 1 : 0;
    }
    EXPECT_LT(stopped, trafficCarCount / 5);
    EXPECT_GT(total / static_cast<float>(cars.agents().size()), 4.0f) << "mean speed, m/s";
}

TEST_F(StreetPopulationTest, AMissingTemplateIsReportedOnceAndSkipped)
{
    player({0, 0, 0});
    SceneObject& holder = world.create("Traffic");
    auto& cars = holder.add<StreetPopulation>();
    cars.graph = std::shared_ptr<const RoadGraph>(network, &network->lanes);
    cars.templates = {nullptr, templates.cars.front()};
    cars.count = 5;
    advance(3.0f);
    EXPECT_GE(cars.aroundPlayer(), 5);
    int reports = 0;
    for (const std::string& line : engine.log().lines())
        reports += line.find("a template in templates is not set; skipped") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

TEST_F(StreetPopulationTest, ATemplateWithoutAStreetAgentIsReportedAndSkipped)
{
    player({0, 0, 0});
    SceneObject& holder = world.create("Traffic");
    auto& cars = holder.add<StreetPopulation>();
    cars.graph = std::shared_ptr<const RoadGraph>(network, &network->lanes);
    cars.templates = {makeTemplate("Crate", [](SceneObject&) {})};
    cars.count = 3;
    advance(1.0f);
    EXPECT_TRUE(cars.agents().empty());
    EXPECT_TRUE(world.findAllNamed("Crate(Clone)").empty() ||
                world.findAllNamed("Crate(Clone)").front()->destroyed());
    bool reported = false;
    for (const std::string& line : engine.log().lines())
        reported = reported || line.find("the StreetAgent of Crate is not set; skipped") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(StreetPopulationTest, ACarTakenOverForGoodIsLetGoAndReplaced)
{
    player({0, 0, 0});
    SceneObject& holder = world.create("Traffic");
    auto& cars = holder.add<StreetPopulation>();
    cars.graph = std::shared_ptr<const RoadGraph>(network, &network->lanes);
    cars.templates = {templates.cars.front()};
    cars.count = 4;
    advance(1.0f);
    ASSERT_EQ(cars.agents().size(), 4u);
    SceneObject& taken = cars.agents().front()->object();
    world.destroy(*taken.get<TrafficCarDrive>());
    frame();
    const glm::vec3 left = taken.transform().position();
    advance(2.0f);
    EXPECT_EQ(cars.agents().size(), 4u);
    EXPECT_EQ(cars.aroundPlayer(), 4);
    for (const auto& a : cars.agents())
        EXPECT_NE(&a->object(), &taken);
    EXPECT_TRUE(taken.activeSelf());
    EXPECT_EQ(taken.transform().position(), left) << "the population no longer moves it";
}

TEST_F(StreetPopulationTest, AWreckedCarComesBackElsewhere)
{
    SceneObject& hero = player({0, 0, 0});
    SceneObject& holder = world.create("Traffic");
    auto& cars = holder.add<StreetPopulation>();
    cars.graph = std::shared_ptr<const RoadGraph>(network, &network->lanes);
    cars.templates = {templates.cars.front()};
    cars.count = 1;
    cars.hiddenDistance = 60.0f;
    advance(1.0f);
    SceneObject& wreck = cars.agents().front()->object();
    wreck.setActive(false);
    advance(1.0f);
    EXPECT_TRUE(wreck.activeSelf());
    EXPECT_GE(glm::distance(wreck.transform().position(), hero.transform().position()), cars.hiddenDistance);
}

} // namespace
} // namespace dt::test
