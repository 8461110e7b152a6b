#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// What a pickup or mission zone does with its reports: a little bookkeeping.
struct ZoneCounter : dt::Component {
    int inside = 0;
    int stays = 0;
    void onTriggerEnter(dt::Collider&) override { ++inside; }
    void onTriggerStay(dt::Collider&) override { ++stays; }
    void onTriggerExit(dt::Collider&) override { --inside; }
};

dt::SceneObject& placed(dt::World& world, const std::string& name, glm::vec3 position)
{
    dt::SceneObject& o = world.create(name);
    o.transform().setPosition(position);
    return o;
}

// A block of town: ground, 2 000 static buildings, 1 000 crates and balls
// spread over a yard, some resting and some dropping, and 200 trigger zones
// among them.
void buildTown(dt::World& world)
{
    placed(world, "Ground", {0, -0.5f, 0}).add<dt::Collider>(dt::boxShape({400, 1, 400}));
    for (int i = 0; i < 2000; ++i) {
        const float x = -20.0f - 4.0f * float(i % 40);
        const float z = -100.0f + 4.0f * float(i / 40);
        placed(world, "Building", {x, 5, z}).add<dt::Collider>(dt::boxShape({3, 10, 3}));
    }
    for (int i = 0; i < 1000; ++i) {
        const int column = i % 32;
        const int row = i / 32;
        const float height = 0.5f + 0.25f * float(i % 9);
        dt::SceneObject& o = placed(world, "Crate", {3.0f * float(column), height, 3.0f * float(row)});
        o.add<dt::RigidBody>();
        o.add<dt::Collider>(i % 2 ? dt::boxShape({1, 1, 1}) : dt::sphereShape(0.5f));
    }
    for (int i = 0; i < 200; ++i) {
        const int body = i * 5;
        dt::SceneObject& zone = placed(world, "Zone", {3.0f * float(body % 32), 1, 3.0f * float(body / 32)});
        zone.add<dt::Collider>(dt::boxShape({2, 2, 2})).setTrigger(true);
        zone.add<ZoneCounter>();
    }
}

// One physics step of the town. The crates are still settling (none has slept
// yet), which is the dear case; the fixed iteration count keeps every timed
// step inside that window.
void BM_PhysicsStep1000Bodies200Triggers(benchmark::State& state)
{
    dt::Engine engine;
    buildTown(engine.world());
    for (int i = 0; i < 5; ++i)
        engine.frame(dt::Clock::physicsStep);
    dt::PhysicsWorld& physics = engine.physics();
    for (auto _ : state) {
        physics.step(dt::Clock::physicsStep);
        benchmark::ClobberMemory();
    }
    state.counters["bodies"] = double(physics.bodyCount());
    state.counters["colliders"] = double(physics.colliderCount());
}
BENCHMARK(BM_PhysicsStep1000Bodies200Triggers)->Unit(benchmark::kMicrosecond)->Iterations(80)->Repetitions(5);

} // namespace
