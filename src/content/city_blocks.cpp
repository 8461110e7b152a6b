#include "content/city_blocks.h"
#include "content/shapes.h"

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/render_environment.h"

#include <fmt/format.h>

namespace dt {

namespace {

constexpr int blocksPerSide = 4;
constexpr float blockPitch = 60.0f;
constexpr float roadWidth = 14.0f;

void road(SceneObject& parent, const std::string& name, glm::vec3 position, float yaw, float length)
{
    SceneObject& r = world().create(name, &parent);
    r.transform().setPosition(position);
    r.transform().setEulerAngles({0, yaw, 0});
    auto& s = shape(r, ShapeKind::Plane, {roadWidth, 0, length}, {0.18f, 0.18f, 0.2f, 1.0f});
    s.pattern = SurfacePattern::RoadMarkings;
    s.patternColour = {0.95f, 0.9f, 0.7f, 1.0f};
    s.patternScale = 6.0f;
    s.castShadow = false;
}

} // namespace

std::vector<Road> cityRoads()
{
    std::vector<Road> roads;
    const float span = blockPitch * blocksPerSide;
    const float end = (span + roadWidth) / 2;
    for (int i = 0; i <= blocksPerSide; ++i) {
        float at = -span / 2 + blockPitch * i;
        roads.push_back(Road{{at, -end}, {at, end}, roadWidth});
        roads.push_back(Road{{-end, at}, {end, at}, roadWidth});
    }
    return roads;
}

void buildCityBlocks(SceneObject& environment)
{
    environment.add<RenderEnvironment>();

    SceneObject& ground = world().create("Ground", &environment);
    ground.setTag("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.add<Collider>(boxShape({600, 1, 600}, {0, 0, 0}));
    shape(ground, ShapeKind::Box, {600, 1, 600}, {0.33f, 0.42f, 0.3f, 1.0f}).castShadow = false;

    const float span = blockPitch * blocksPerSide;
    for (int i = 0; i <= blocksPerSide; ++i) {
        float at = -span / 2 + blockPitch * i;
        road(environment, fmt::format("StreetNS{}", i), {at, 0.01f, 0}, 0, span + roadWidth);
        road(environment, fmt::format("StreetEW{}", i), {0, 0.02f, at}, 90, span + roadWidth);
    }

    // A building on every block but the middle ones, where the missions start.
    const glm::vec4 facades[] = {{0.62f, 0.58f, 0.52f, 1}, {0.45f, 0.5f, 0.58f, 1}, {0.7f, 0.66f, 0.6f, 1}};
    for (int x = 0; x < blocksPerSide; ++x) {
        for (int z = 0; z < blocksPerSide; ++z) {
            bool middle = (x == 1 || x == 2) && (z == 1 || z == 2);
            if (middle)
                continue;
            float height = 12.0f + 9.0f * static_cast<float>((x * 7 + z * 3) % 4);
            glm::vec3 size{blockPitch - roadWidth - 2 * sidewalkWidth, height, blockPitch - roadWidth - 2 * sidewalkWidth};
            SceneObject& b = world().create(fmt::format("Building{}{}", x, z), &environment);
            b.transform().setPosition({-span / 2 + blockPitch * (x + 0.5f), 0, -span / 2 + blockPitch * (z + 0.5f)});
            b.add<Collider>(boxShape(size, {0, height / 2, 0}));
            auto& s = shape(b, ShapeKind::Box, size, facades[(x + z) % 3]);
            s.centre = {0, height / 2, 0};
            s.pattern = SurfacePattern::Windows;
            s.patternColour = {0.2f, 0.28f, 0.38f, 1.0f};
            s.patternScale = 3.0f;
        }
    }
}

} // namespace dt
