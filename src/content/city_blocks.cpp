#include "content/city_blocks.h"
#include "content/shapes.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/render_environment.h"

#include <fmt/format.h>

namespace dt {

namespace {

constexpr int blocksPerSide = 4;
constexpr float blockPitch = 60.0f;
constexpr float roadWidth = 14.0f;
static_assert(outerKerb == (blockPitch * blocksPerSide + roadWidth) / 2 + sidewalkWidth);

void road(SceneObject& parent, const std::string& name, glm::vec3 position, float yaw, float length)
{
    SceneObject& r = parent.world().create(name, &parent);
    r.transform().setPosition(position);
    r.transform().setEulerAngles({0, yaw, 0});
    auto& s = shape(r, ShapeKind::Plane, {roadWidth, 0, length}, {0.18f, 0.18f, 0.2f, 1.0f});
    s.pattern = SurfacePattern::RoadMarkings;
    s.patternColour = {0.95f, 0.9f, 0.7f, 1.0f};
    s.patternScale = 6.0f;
    s.castShadow = false;
}

void edgeBuilding(SceneObject& parent, int index, glm::vec2 centre, glm::vec2 footprint)
{
    const glm::vec4 facades[] = {{0.55f, 0.52f, 0.48f, 1}, {0.5f, 0.55f, 0.6f, 1}, {0.66f, 0.6f, 0.52f, 1}};
    const float height = 15.0f + 7.0f * static_cast<float>((index * 5) % 4);
    const glm::vec3 size{footprint.x, height, footprint.y};
    SceneObject& b = parent.world().create(fmt::format("EdgeBuilding{}", index), &parent);
    b.transform().setPosition({centre.x, 0, centre.y});
    b.add<Collider>(boxShape(size, {0, height / 2, 0}));
    auto& s = shape(b, ShapeKind::Box, size, facades[index % 3]);
    s.centre = {0, height / 2, 0};
    s.pattern = SurfacePattern::Windows;
    s.patternColour = {0.2f, 0.28f, 0.38f, 1.0f};
    s.patternScale = 3.0f;
}

// An unbroken row of buildings behind the outer streets' far sidewalks (in
// the east behind the canal): the city ends in facades no car or walker gets
// past, and a view out over the last street shows more city, not empty grass
// running to the rim of the world.
void buildCityEdge(SceneObject& environment)
{
    const float west = -outerKerb, south = -outerKerb, north = outerKerb;
    const float east = canalCentreX + canalWidth / 2 + 2.0f;
    constexpr float depth = 40.0f;
    constexpr int pieces = 6;
    int index = 0;
    // The north and south rows run over the corners; the east and west rows fill between them.
    const float farWest = west - depth, farEast = east + depth;
    const float longPiece = (farEast - farWest) / pieces;
    const float shortPiece = (north - south) / (pieces - 2);
    for (int i = 0; i < pieces; ++i) {
        const float x = farWest + longPiece * (static_cast<float>(i) + 0.5f);
        edgeBuilding(environment, index++, {x, south - depth / 2}, {longPiece, depth});
        edgeBuilding(environment, index++, {x, north + depth / 2}, {longPiece, depth});
    }
    for (int i = 0; i < pieces - 2; ++i) {
        const float z = south + shortPiece * (static_cast<float>(i) + 0.5f);
        edgeBuilding(environment, index++, {west - depth / 2, z}, {depth, shortPiece});
        edgeBuilding(environment, index++, {east + depth / 2, z}, {depth, shortPiece});
    }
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
    World& world = environment.world();
    environment.add<RenderEnvironment>();

    SceneObject& ground = world.create("Ground", &environment);
    ground.setTag(tag::Ground);
    ground.transform().setPosition({0, -0.5f, 0});
    ground.add<Collider>(boxShape({600, 1, 600}, {0, 0, 0}));
    // A plane, not the collider's box: fog is worked out per vertex, and a box's
    // corners 300 m away would fog the whole ground to the colour of the sky.
    shape(ground, ShapeKind::Plane, {600, 0, 600}, {0.33f, 0.42f, 0.3f, 1.0f}, {0, 0.5f, 0}).castShadow = false;

    const float span = blockPitch * blocksPerSide;
    for (int i = 0; i <= blocksPerSide; ++i) {
        float at = -span / 2 + blockPitch * i;
        road(environment, fmt::format("StreetNS{}", i), {at, 0.01f, 0}, 0, span + roadWidth);
        road(environment, fmt::format("StreetEW{}", i), {0, 0.02f, at}, 90, span + roadWidth);
    }

    buildCityEdge(environment);

    // A building on every block but the middle ones, where the missions start.
    const glm::vec4 facades[] = {{0.62f, 0.58f, 0.52f, 1}, {0.45f, 0.5f, 0.58f, 1}, {0.7f, 0.66f, 0.6f, 1}};
    for (int x = 0; x < blocksPerSide; ++x) {
        for (int z = 0; z < blocksPerSide; ++z) {
            bool middle = (x == 1 || x == 2) && (z == 1 || z == 2);
            if (middle)
                continue;
            float height = 12.0f + 9.0f * static_cast<float>((x * 7 + z * 3) % 4);
            glm::vec3 size{blockPitch - roadWidth - 2 * sidewalkWidth, height,
                           blockPitch - roadWidth - 2 * sidewalkWidth};
            SceneObject& b = world.create(fmt::format("Building{}{}", x, z), &environment);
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
