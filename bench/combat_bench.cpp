#include "content/enemy_content.h"
#include "enemies/enemy_states.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/image.h"
#include "player/melee_attcks.h"
#include "support/frames.h"
#include "support/plain_player.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int enemyCount = 30;
constexpr int projectileCount = 200;
constexpr float frameSeconds = dt::Clock::physicsStep;

struct Fight {
    dt::EnemyTemplates templates;
    dt::SceneObject* player = nullptr;
    std::vector<dt::Ref<dt::SceneObject>> projectiles;
};

void buildPlayer(dt::World& world, Fight& f)
{
    dt::SceneObject& p = dt::test::plainPlayer(world, {});
    auto& melee = p.add<dt::MeleeAttcks>();
    melee.IsPlayer = true;
    melee.CivilianDamage = 1;
    melee.BulletDamage = 1;
    melee.HealthFillBar = world.create("HealthFillBar").add<dt::Image>();
    f.player = &p;
}

// Half fist fighters, half gunmen, on rings around the player.
void buildEnemies(Fight& f)
{
    for (int i = 0; i < enemyCount; ++i) {
        const float angle = 2.0f * 3.14159265f * float(i) / float(enemyCount);
        const float radius = 2.0f + float(i % 5) * 2.5f;
        const dt::TemplateRef& kind = i % 2 ? f.templates.gangsterGunman : f.templates.gangsterFighter;
        dt::instantiate(f.player->world(), *kind,
                        dt::Pose{{radius * std::cos(angle), 0, radius * std::sin(angle)}, {}});
    }
}

// Tops the projectiles in flight up to the count; old ones expire or hit.
void refill(Fight& f, dt::Random& random)
{
    std::erase_if(f.projectiles, [](const dt::Ref<dt::SceneObject>& p) { return !p; });
    while (f.projectiles.size() < projectileCount) {
        const glm::vec3 from{random.range(-12.0f, 12.0f), random.range(0.5f, 2.0f), random.range(-12.0f, 12.0f)};
        dt::SceneObject& shot = dt::instantiate(f.player->world(), *f.templates.enemyBullet, dt::Pose{from, {}});
        const glm::vec3 heading = glm::normalize(glm::vec3(random.range(-1.0f, 1.0f), 0, random.range(-1.0f, 1.0f)) +
                                                 glm::vec3(0.001f, 0, 0));
        shot.get<dt::RigidBody>()->setVelocity(heading * random.range(20.0f, 40.0f));
        f.projectiles.emplace_back(shot);
    }
}

// One frame of a street fight: 30 enemies (15 gunmen) around the player and
// 200 projectiles in flight; the frame time is one physics step, so each
// frame runs the enemies' logic and one simulation step.
void BM_CombatFrame30Enemies200Projectiles(benchmark::State& state)
{
    dt::Engine engine;
    dt::World& world = engine.world();
    Fight f;
    f.templates = dt::makeEnemyTemplates();
    world.create("Ground").add<dt::Collider>(dt::boxShape({200, 1, 200}, {0, -0.5f, 0}));
    buildPlayer(world, f);
    buildEnemies(f);
    refill(f, engine.random());
    // Let everyone start and the fight get going.
    dt::test::playFrames(engine, 150, frameSeconds);

    for (auto _ : state) {
        state.PauseTiming();
        refill(f, engine.random());
        state.ResumeTiming();
        engine.frame(frameSeconds);
    }
    state.counters["bodies"] = double(engine.physics().bodyCount());
}
BENCHMARK(BM_CombatFrame30Enemies200Projectiles)->Unit(benchmark::kMicrosecond);

} // namespace
