#include "app/scene_batches.h"
#include "content/people_content.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "support/frames.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int peopleCount = 60;

// A crowd walking and standing about in view, each with its own animator.
void buildCrowd(dt::World& world)
{
    dt::AnimatorController walking;
    walking.parameters = {{"Walk", dt::ParameterType::Bool}};
    walking.layers.push_back({.name = "Base", .states = {{.name = "Move", .clipLength = 1.0f, .loop = true}}});
    auto controller = std::make_shared<const dt::AnimatorController>(std::move(walking));
    for (int i = 0; i < peopleCount; ++i) {
        dt::SceneObject& person = world.create("Pedestrian");
        person.transform().setPosition({float(i % 10) * 2.0f - 9.0f, 0.0f, 6.0f + float(i / 10) * 2.0f});
        auto& animator = person.add<dt::Animator>(controller);
        animator.setBool("Walk", i % 3 != 0);
        dt::buildHumanoid(person, {dt::pedestrianOutfit(std::uint32_t(i)), dt::PersonMotions::Walker, animator});
    }
    dt::SceneObject& eye = world.create("Eye");
    eye.transform().setPosition({0, 3, -4});
    eye.transform().lookAt({0, 1, 12});
    eye.add<dt::Camera>().isMain = true;
}

// One headless frame of 60 people: animators, poses written to their bones.
void BM_FramePosing60People(benchmark::State& state)
{
    dt::Engine engine;
    buildCrowd(engine.world());
    engine.frame(0.0f);
    for (auto _ : state)
        engine.frame(dt::test::frameSeconds);
    state.counters["per_person"] = benchmark::Counter(
        double(peopleCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePosing60People);

// What the renderer does on the CPU each frame for those people: gather,
// cull and batch their shapes, with one gatherer kept across frames and
// the detail of a 720-pixel-high picture.
void BM_GatherShapesOf60People(benchmark::State& state)
{
    dt::Engine engine;
    buildCrowd(engine.world());
    engine.frame(dt::test::frameSeconds);
    const dt::Camera& camera = *dt::Camera::main(engine.screen());
    const glm::mat4 projection = camera.projectionMatrix();
    const glm::mat4 viewProjection = projection * camera.viewMatrix();
    const dt::ViewVolume view{dt::Frustum(viewProjection), camera.transform().position(), 180.0f,
                              0.5f * 720.0f * projection[1][1]};
    dt::ShapeGatherer gatherer;
    dt::GatheredScene scene;
    for (auto _ : state) {
        gatherer.gather(engine.world(), view, std::nullopt, true, scene);
        benchmark::DoNotOptimize(scene.visible.instanceCount());
    }
    state.counters["shapes"] = double(scene.visible.instanceCount());
    state.counters["batches"] = double(scene.visible.batchCount());
}
BENCHMARK(BM_GatherShapesOf60People);

} // namespace
