#include "app/shape_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace dt {

namespace {

// The finest level is round enough at phone sizes; a software renderer pays
// for every triangle, so what is small on screen gets fewer. Stacks stay even:
// a capsule splits at its equator.
constexpr std::array<int, roundDetails> sectorCounts{16, 10, 6};
constexpr std::array<int, roundDetails> stackCounts{8, 6, 4};
// Per-vertex fog wants a vertex every few metres of a large plane; a small one
// needs only its corners.
constexpr std::array<int, gridSteps> gridCellCounts{16, 4, 1};

std::size_t roundLevel(int detail) { return static_cast<std::size_t>(std::clamp(detail, 0, roundDetails - 1)); }

// The coarsest step whose cells along an axis of `metres` stay within planeCellMetres.
int gridStepFor(float metres)
{
    int step = 0;
    while (step + 1 < gridSteps &&
           metres <= planeCellMetres * static_cast<float>(gridCellCounts[static_cast<std::size_t>(step + 1)]))
        ++step;
    return step;
}

void quad(Mesh& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d)
{
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

std::uint16_t vertex(Mesh& mesh, glm::vec3 position, glm::vec3 normal, float stretch = 0.0f)
{
    mesh.vertices.push_back({position, normal, stretch});
    return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
}

float angle(int step, int steps)
{
    return 2.0f * std::numbers::pi_v<float> * static_cast<float>(step) / static_cast<float>(steps);
}

Mesh box()
{
    struct Face {
        glm::vec3 n, u, v;
    };
    // cross(u, v) == n, so the quad below winds outwards.
    constexpr std::array<Face, 6> faces{{
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    }};
    Mesh mesh;
    for (const Face& f : faces) {
        glm::vec3 c = f.n * 0.5f;
        std::uint16_t a = vertex(mesh, c - f.u * 0.5f - f.v * 0.5f, f.n);
        std::uint16_t b = vertex(mesh, c + f.u * 0.5f - f.v * 0.5f, f.n);
        std::uint16_t cc = vertex(mesh, c + f.u * 0.5f + f.v * 0.5f, f.n);
        std::uint16_t d = vertex(mesh, c - f.u * 0.5f + f.v * 0.5f, f.n);
        quad(mesh, a, b, cc, d);
    }
    return mesh;
}

// Rings of latitude; a capsule repeats the equator, once for each cap, and
// the band between the two copies becomes its straight middle.
Mesh roundShape(bool capsule, int sectors, int stacks)
{
    struct Ring {
        float latitude;
        float stretch;
    };
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks; ++i) {
        float latitude = (static_cast<float>(i) / stacks - 0.5f) * std::numbers::pi_v<float>;
        if (!capsule) {
            rings.push_back({latitude, 0.0f});
        } else if (2 * i == stacks) {
            rings.push_back({latitude, -1.0f});
            rings.push_back({latitude, 1.0f});
        } else {
            rings.push_back({latitude, 2 * i < stacks ? -1.0f : 1.0f});
        }
    }
    Mesh mesh;
    for (const Ring& ring : rings)
        for (int j = 0; j <= sectors; ++j) {
            float lon = angle(j, sectors);
            glm::vec3 n{std::cos(ring.latitude) * std::cos(lon), std::sin(ring.latitude),
                        std::cos(ring.latitude) * std::sin(lon)};
            vertex(mesh, n * 0.5f, n, ring.stretch);
        }
    const int row = sectors + 1;
    for (int i = 0; i + 1 < static_cast<int>(rings.size()); ++i)
        for (int j = 0; j < sectors; ++j) {
            auto at = [&](int r, int s) { return static_cast<std::uint16_t>(r * row + s); };
            quad(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    return mesh;
}

Mesh cylinder(int sectors)
{
    Mesh mesh;
    for (int j = 0; j <= sectors; ++j) {
        glm::vec3 n{std::cos(angle(j, sectors)), 0.0f, std::sin(angle(j, sectors))};
        vertex(mesh, n * 0.5f - glm::vec3(0, 0.5f, 0), n);
        vertex(mesh, n * 0.5f + glm::vec3(0, 0.5f, 0), n);
    }
    for (int j = 0; j < sectors; ++j) {
        auto at = [](int s, int top) { return static_cast<std::uint16_t>(2 * s + top); };
        quad(mesh, at(j, 0), at(j, 1), at(j + 1, 1), at(j + 1, 0));
    }
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 n{0.0f, side, 0.0f};
        std::uint16_t centre = vertex(mesh, n * 0.5f, n);
        for (int j = 0; j <= sectors; ++j)
            vertex(mesh, glm::vec3(0.5f * std::cos(angle(j, sectors)), 0.5f * side, 0.5f * std::sin(angle(j, sectors))),
                   n);
        for (int j = 0; j < sectors; ++j) {
            auto here = static_cast<std::uint16_t>(centre + 1 + j);
            auto next = static_cast<std::uint16_t>(here + 1);
            if (side > 0)
                mesh.indices.insert(mesh.indices.end(), {centre, next, here});
            else
                mesh.indices.insert(mesh.indices.end(), {centre, here, next});
        }
    }
    return mesh;
}

// A grid, so that light and fog worked out per vertex follow a large ground;
// one face up and one down, so it shows from both sides.
Mesh plane(glm::ivec2 cells)
{
    Mesh mesh;
    for (float side : {1.0f, -1.0f}) {
        const auto first = static_cast<int>(mesh.vertices.size());
        for (int i = 0; i <= cells.x; ++i)
            for (int j = 0; j <= cells.y; ++j)
                vertex(mesh,
                       {static_cast<float>(i) / static_cast<float>(cells.x) - 0.5f, 0.0f,
                        static_cast<float>(j) / static_cast<float>(cells.y) - 0.5f},
                       {0.0f, side, 0.0f});
        auto at = [first, cells](int i, int j) { return static_cast<std::uint16_t>(first + i * (cells.y + 1) + j); };
        for (int i = 0; i < cells.x; ++i)
            for (int j = 0; j < cells.y; ++j) {
                if (side > 0)
                    quad(mesh, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
                else
                    quad(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
            }
    }
    return mesh;
}

} // namespace

int detailLevels(ShapeKind shape)
{
    switch (shape) {
    case ShapeKind::Box:
        return 1;
    case ShapeKind::Plane:
        return meshDetails;
    default:
        return roundDetails;
    }
}

int sectorsAt(int detail) { return sectorCounts[roundLevel(detail)]; }
int stacksAt(int detail) { return stackCounts[roundLevel(detail)]; }

glm::ivec2 planeCellsAt(int detail)
{
    const int d = std::clamp(detail, 0, meshDetails - 1);
    return {gridCellCounts[static_cast<std::size_t>(d / gridSteps)],
            gridCellCounts[static_cast<std::size_t>(d % gridSteps)]};
}

int roundDetailFor(float radiusPixels)
{
    int detail = 0;
    // A chord of the outline's polygon falls short of the circle by r (1 - cos(pi / sectors)).
    while (detail + 1 < roundDetails &&
           radiusPixels * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(sectorsAt(detail + 1)))) <=
               outlineTolerancePixels)
        ++detail;
    return detail;
}

int planeDetailFor(glm::vec2 metres) { return gridStepFor(metres.x) * gridSteps + gridStepFor(metres.y); }

Mesh buildMesh(ShapeKind shape, int detail)
{
    switch (shape) {
    case ShapeKind::Box:
        return box();
    case ShapeKind::Cylinder:
        return cylinder(sectorsAt(detail));
    case ShapeKind::Sphere:
        return roundShape(false, sectorsAt(detail), stacksAt(detail));
    case ShapeKind::Capsule:
        return roundShape(true, sectorsAt(detail), stacksAt(detail));
    case ShapeKind::Plane:
        return plane(planeCellsAt(detail));
    }
    return box();
}

} // namespace dt
