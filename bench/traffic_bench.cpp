#include "content/city_blocks.h"
#include "content/enemy_content.h"
#include "content/traffic_content.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/traffic/street_agent.h"
#include "platform/traffic/street_network.h"
#include "platform/traffic/street_population.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float frameTime = 1.0f / 60;

// Drives the player's car round the city's outer ring by setting its velocity,
// as a car controller's forces would.
struct RingDriver : dt::Component {
    float angle = 0.0f;
    void onPhysicsStep() override
    {
        angle += 0.02f * 0.1f;
        const glm::vec3 along{std::cos(angle), 0.0f, std::sin(angle)};
        if (auto* body = get<dt::RigidBody>())
            body->setVelocity(along * 14.0f + glm::vec3(0, body->velocity().y, 0));
    }
};

void playerCar(dt::SceneObject& root)
{
    dt::SceneObject& car = root.world().create("PlayerCar", &root);
    car.setTag("Player");
    car.transform().setPosition({-10, 0.8f, 3.5f});
    dt::BodySettings body;
    body.mass = 1200.0f;
    body.freezeRotation = {true, false, true};
    car.add<dt::RigidBody>(body);
    car.add<dt::Collider>(dt::boxShape({1.8f, 1.2f, 4.2f}));
    car.add<RingDriver>();
}

dt::StreetPopulation& population(dt::SceneObject& root, const char* name, std::shared_ptr<const dt::RoadGraph> graph,
                                 const std::vector<dt::TemplateRef>& templates, int count, float spacing)
{
    auto& p = root.world().create(name, &root).add<dt::StreetPopulation>();
    p.graph = std::move(graph);
    p.templates = templates;
    p.count = count;
    // The whole city, so that every agent is placed and moving.
    p.radius = 400.0f;
    p.farDistance = 450.0f;
    p.hiddenDistance = 0.0f;
    p.spacing = spacing;
    return p;
}

// The city with `cars` traffic cars and `people` pedestrians on its streets
// and the player's car among them; one frame (logic and physics) is timed.
void runStreets(benchmark::State& state, int cars, int people)
{
    dt::Engine engine;
    static const dt::EnemyTemplates enemies = dt::makeEnemyTemplates();
    static const dt::TrafficTemplates templates = dt::makeTrafficTemplates(enemies);
    const auto network = dt::cityStreetNetwork();
    dt::SceneObject& root = engine.world().create("City");
    dt::buildCityBlocks(root);
    playerCar(root);
    if (cars > 0)
        population(root, "Traffic", {network, &network->lanes}, templates.cars, cars, 8.0f);
    if (people > 0)
        population(root, "Pedestrians", {network, &network->sidewalks}, templates.pedestrians, people, 2.0f);
    // Settle: everyone placed, started and moving.
    for (int i = 0; i < 120; ++i)
        engine.frame(frameTime);
    int cruising = 0;
    for (auto _ : state)
        engine.frame(frameTime);
    for (const auto& o : engine.world().objects())
        if (const auto* agent = o->get<dt::StreetAgent>(); agent && o->activeInHierarchy() && agent->cruising())
            ++cruising;
    // Agents on the streets at the end: a full city has no room for more.
    state.counters["cruising"] = cruising;
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    const int agents = state.range(0) > 0 ? static_cast<int>(state.range(0)) : 1;
    state.counters["ns_per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * agents * 1e-9,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The count is the argument: any number of cars or people runs; these are measured.
void counts(benchmark::internal::Benchmark* b)
{
    for (int n : {25, 50, 100, 200, 400, 800})
        b->Arg(n);
}

// Traffic cars driving the city plus the player's car; the per-car figure
// should stay flat as the count grows.
void BM_TrafficCarsDriving(benchmark::State& state) { runStreets(state, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_TrafficCarsDriving)->Apply(counts)->Unit(benchmark::kMicrosecond);

// Pedestrians walking the sidewalks among 100 traffic cars; per pedestrian flat.
void BM_PedestriansWithTraffic(benchmark::State& state) { runStreets(state, 100, static_cast<int>(state.range(0))); }
BENCHMARK(BM_PedestriansWithTraffic)->Apply(counts)->Unit(benchmark::kMicrosecond);

} // namespace
