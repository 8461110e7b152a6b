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
        // Empty slots and inactive agents do not count as being on the street, and an agent
        // exactly at the radius does.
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
    // Looked at once a second, while the player covers up to 12 m of it.
    EXPECT_GE(nearestNewCar, cars->hiddenDistance - 12.0f) << "new cars appear out of sight";
}

// Street life follows the game's seed: another seed, other streets; the same
// seed, the same streets.
TEST_F(StreetPopulationTest, TheStreetsFollowTheGamesSeed)
{
    player({0, 0, 0});
    auto firstCars = [&](std::uint32_t seed) {
        engine.random().seed(seed);
        SceneObject& root = world.create("Environment");
        buildStreetLife(templates, root);
        frame();
        std::vector<glm::vec3> at;
        for (const auto& a : root.find("Traffic")->get<StreetPopulation>()->agents())
            at.push_back(a->transform().position());
        world.destroy(root);
        frame();
        return at;
    };
    const auto three = firstCars(3);
    ASSERT_FALSE(three.empty());
    EXPECT_EQ(firstCars(3), three);
    EXPECT_NE(firstCars(4), three);
}

TEST_F(StreetPopulationTest, NoCarIsPlacedWhereALevelStartsOrItsVehiclesWait)
{
    SceneObject& root = world.create("Environment");
    buildStreetLife(templates, root);
    auto* cars = root.find("Traffic")->get<StreetPopulation>();
    ASSERT_FALSE(cars->keepClear.empty());
    // Walking across the middle of town, so cars are placed anew all round it.
    SceneObject& hero = player({-120, 0, -120});
    auto nearestSpot = [&](glm::vec3 p) {
        float d = 1000.0f;
        for (glm::vec3 spot : cars->keepClear)
            d = std::min(d, glm::distance(glm::vec2(p.x, p.z), glm::vec2(spot.x, spot.z)));
        return d;
    };
    std::map<const StreetAgent*, glm::vec3> last;
    float nearestPlaced = 1000.0f;
    int placed = 0;
    for (int i = 0; i < 1800; ++i) {
        hero.transform().setPosition(glm::vec3(-120.0f, 0, -120.0f) + glm::vec3(240.0f, 0, 240.0f) * (i / 1800.0f));
        frame();
        for (const auto& a : cars->agents()) {
            if (!a || !a->object().activeInHierarchy())
                continue;
            const glm::vec3 p = a->transform().position();
            auto known = last.find(a.get());
            if (known == last.end() || glm::distance(known->second, p) > 20.0f) {
                nearestPlaced = std::min(nearestPlaced, nearestSpot(p));
                ++placed;
            }
            last[a.get()] = p;
        }
    }
    ASSERT_GT(placed, 40);
    EXPECT_GE(nearestPlaced, cars->keepClearRadius);
}

// While a level starts, cars cruising towards the player standing at its start
// turn elsewhere or are moved away out of sight; afterwards they drive through again.
TEST_F(StreetPopulationTest, CarsKeepAwayFromALevelStartForTheTimeItIsKeptClear)
{
    player({0, 0, 0});
    auto nearestCarOverTime = [&](float keptFor, float from, float until) {
        auto& cars = traffic(templates.cars, trafficCarCount);
        cars.radius = trafficRadius;
        cars.farDistance = trafficRadius + 25.0f;
        cars.keepClear = {glm::vec3(0.0f)};
        cars.keepClearRadius = 20.0f;
        cars.keepClearFor = keptFor;
        cars.parent = cars.object();
        float nearest = 1000.0f;
        for (float t = 0.0f; t < until; t += 0.25f) {
            advance(0.25f);
            if (t < from)
                continue;
            for (const auto& a : cars.agents())
                if (a && a->object().activeInHierarchy())
                    nearest = std::min(
                        nearest, glm::length(glm::vec2(a->transform().position().x, a->transform().position().z)));
        }
        const int around = cars.aroundPlayer();
        world.destroy(cars.object());
        frame();
        return std::pair{nearest, around};
    };
    EXPECT_LT(nearestCarOverTime(0.0f, 0.0f, 30.0f).first, 8.0f) << "left open, cars come through the start junction";
    const auto [nearestKept, aroundKept] = nearestCarOverTime(30.0f, 0.0f, 30.0f);
    EXPECT_GE(nearestKept, 12.0f) << "kept clear, none comes near";
    EXPECT_GE(aroundKept, trafficCarCount - 2) << "the streets round it stay full";
    EXPECT_LT(nearestCarOverTime(10.0f, 12.0f, 40.0f).first, 8.0f) << "once open again, cars come through";
}

// Next begins a level behind the loading cover: whatever stands in its start
// or drives for it goes elsewhere at once, and the start stays clear after.
TEST_F(StreetPopulationTest, ALevelBegunAgainClearsItsStartAtOnce)
{
    player({0, 0, 0});
    SceneObject& holder = world.create("Traffic");
    auto& cars = holder.add<StreetPopulation>();
    cars.graph = std::shared_ptr<const RoadGraph>(network, &network->lanes);
    cars.templates = templates.cars;
    cars.count = trafficCarCount;
    cars.radius = trafficRadius;
    cars.farDistance = trafficRadius + 25.0f;
    cars.keepClear = {glm::vec3(0.0f)};
    cars.keepClearRadius = 20.0f;
    cars.keepClearFor = 10.0f;
    cars.parent = holder;
    // Long open again: cars drive through the start, and one knocked out of
    // the traffic lies in it.
    advance(20.0f);
    auto& knocked = static_cast<TrafficCarDrive&>(*cars.agents().front());
    knocked.placeOn(network->lanes, network->lanes.nearestPoint({3.5f, 0, -8}));
    knocked.engage();
    auto flat = [](const StreetAgent& a) {
        return glm::length(glm::vec2(a.transform().position().x, a.transform().position().z));
    };
    // Until a cruising car comes through too.
    auto cruisingInTheStart = [&] {
        return std::any_of(cars.agents().begin(), cars.agents().end(), [&](const auto& a) {
            return a->object().activeInHierarchy() && a->cruising() && flat(*a) < cars.keepClearRadius;
        });
    };
    for (int i = 0; i < 120 && !cruisingInTheStart(); ++i)
        advance(0.25f);
    ASSERT_TRUE(cruisingInTheStart());
    ASSERT_LT(flat(knocked), cars.keepClearRadius);

    cars.KeepStartClear();
    float nearest = 1000.0f;
    int boundInSight = 0;
    for (const auto& a : cars.agents()) {
        if (!a->object().activeInHierarchy())
            continue;
        nearest = std::min(nearest, flat(*a));
        boundInSight += flat(*a) <= cars.hiddenDistance && a->walker().headsIntoClosedArea() ? 1 : 0;
    }
    EXPECT_GE(nearest, cars.keepClearRadius) << "none left in the start";
    EXPECT_EQ(boundInSight, 0) << "none in sight still driving for it";
    EXPECT_TRUE(knocked.cruising() || !knocked.object().activeSelf()) << "the knocked car was taken away";
    for (float t = 0.0f; t < 9.0f; t += 0.25f) {
        advance(0.25f);
        for (const auto& a : cars.agents())
            if (a->object().activeInHierarchy())
                nearest = std::min(nearest, flat(*a));
    }
    EXPECT_GE(nearest, 12.0f) << "and none comes near while it is kept clear";
    EXPECT_GE(cars.aroundPlayer(), trafficCarCount - 2) << "the streets round it stay full";
}

TEST_F(StreetPopulationTest, TrafficKeepsFlowingRoundThePlayerStandingInTheMiddleJunction)
{
    // Where the player starts: queues must not spread until the streets lock.
    player({0, 0, 0});
    auto& cars = traffic(templates.cars, trafficCarCount);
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
    auto& cars = traffic({nullptr, templates.cars.front()}, 5);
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
    auto& cars = traffic({makeTemplate("Crate", [](SceneObject&) {})}, 3);
    advance(1.0f);
    EXPECT_TRUE(cars.agents().empty());
    EXPECT_TRUE(world.findAllNamed("Crate(Clone)").empty() || world.findAllNamed("Crate(Clone)").front()->destroyed());
    bool reported = false;
    for (const std::string& line : engine.log().lines())
        reported = reported || line.find("the StreetAgent of Crate is not set; skipped") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(StreetPopulationTest, ACarTakenOverForGoodIsLetGoAndReplaced)
{
    player({0, 0, 0});
    auto& cars = traffic({templates.cars.front()}, 4);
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
    auto& cars = traffic({templates.cars.front()}, 1);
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
