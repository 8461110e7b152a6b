#pragma once

#include "content/enemy_content.h"
#include "content/traffic_content.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/traffic/pedestrian_controller.h"
#include "platform/traffic/street_network.h"
#include "platform/traffic/street_population.h"
#include "platform/traffic/traffic_car_drive.h"

#include "support/game_test.h"
#include "support/labelled_cases.h"
#include "support/plain_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dt::test {

// A world with ground, the game's own traffic templates and a street network.
class TrafficTest : public GameTest {
protected:
    TrafficTest()
    {
        SceneObject& g = world.create("Ground");
        g.setTag("Ground");
        // The slab is 1 thick, so its top lies at y = 0. It reaches 400 each way, beyond the ends
        // of the straight road at 300.
        g.transform().setPosition({0, -0.5f, 0});
        g.add<Collider>(boxShape({800, 1, 800}));
    }

    void streets(std::vector<Road> roads)
    {
        network = std::make_shared<StreetNetwork>(buildStreetNetwork(roads, 3.0f));
    }
    // One long north-south road through the origin.
    void straightRoad() { streets({Road{{0, -300}, {0, 300}, 14}}); }

    TrafficCarDrive& car(glm::vec3 near)
    {
        SceneObject& copy = instantiate(world, *templates.cars.front());
        auto& drive = *copy.get<TrafficCarDrive>();
        drive.placeOn(network->lanes, network->lanes.nearestPoint(near));
        return drive;
    }

    PedestrianController& pedestrian(glm::vec3 near, int look = 0)
    {
        SceneObject& copy = instantiate(world, *templates.pedestrians[static_cast<std::size_t>(look)]);
        auto& walk = *copy.get<PedestrianController>();
        walk.placeOn(network->sidewalks, network->sidewalks.nearestPoint(near));
        return walk;
    }

    // The walker placed on the sidewalk edge nearest `near` that heads most along `direction`.
    PedestrianController& walkerHeading(glm::vec3 near, glm::vec3 direction, int look = 0)
    {
        PedestrianController& walk = pedestrian(near, look);
        const RoadGraph& g = network->sidewalks;
        GraphPoint at = g.nearestPoint(near);
        if (glm::dot(g.node(at.to).position - g.node(at.from).position, direction) < 0.0f)
            at = GraphPoint{at.to, at.from, g.edgeLength(at.from, at.to) - at.along};
        walk.placeOn(g, at);
        return walk;
    }

    SceneObject& player(glm::vec3 position) { return plainPlayer(world, position); }

    // Traffic of `count` cars copied from `cars` on the network's lanes.
    StreetPopulation& traffic(std::vector<TemplateRef> cars, int count)
    {
        auto& population = world.create("Traffic").add<StreetPopulation>();
        population.graph = std::shared_ptr<const RoadGraph>(network, &network->lanes);
        population.templates = std::move(cars);
        population.count = count;
        return population;
    }

    // Along the straight road's northbound lane.
    static float northOf(const Component& c) { return c.transform().position().z; }

    EnemyTemplates enemies = makeEnemyTemplates();
    TrafficTemplates templates = makeTrafficTemplates(enemies);
    std::shared_ptr<StreetNetwork> network;
};

} // namespace dt::test
