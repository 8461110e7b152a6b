#include "content/content.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/render/render_shape.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace dt::test {
namespace {

constexpr int mainMenu = 1;

struct ScreenShape {
    const char* label;
    int width;
    int height;
};

const ScreenShape shapes[] = {{"1280x720", 1280, 720}, {"2400x1080", 2400, 1080}, {"2340x1080", 2340, 1080},
                              {"1280x576", 1280, 576}, {"1024x768", 1024, 768},   {"2048x1536", 2048, 1536}};

struct Slab {
    glm::vec3 min;
    glm::vec3 max;
};

// Every drawn part of the backdrop as a box in the world (turned parts by the
// box around their unturned size: near enough for a street and its towers).
std::vector<Slab> backdropOf(const SceneObject& environment)
{
    std::vector<Slab> out;
    std::vector<const SceneObject*> open{&environment};
    while (!open.empty()) {
        const SceneObject* part = open.back();
        open.pop_back();
        for (const SceneObject* c : part->children())
            open.push_back(c);
        if (const RenderShape* look = part->get<RenderShape>()) {
            const glm::vec3 middle = part->transform().position() + look->centre;
            const glm::vec3 half = glm::max(look->size * 0.5f, glm::vec3(0.01f));
            out.push_back({middle - half, middle + half});
        }
    }
    return out;
}

bool meets(const Ray& ray, const Slab& slab)
{
    float near = 0.0f;
    float far = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float d = ray.direction[axis];
        if (std::abs(d) < 1e-6f) {
            if (ray.origin[axis] < slab.min[axis] || ray.origin[axis] > slab.max[axis])
                return false;
            continue;
        }
        float a = (slab.min[axis] - ray.origin[axis]) / d;
        float b = (slab.max[axis] - ray.origin[axis]) / d;
        near = std::max(near, std::min(a, b));
        far = std::min(far, std::max(a, b));
    }
    return near <= far;
}

class MenuBackdropFill : public ::testing::TestWithParam<ScreenShape> {};

// The menu's street reaches every edge of the picture: below the skyline the
// sides and the bottom show street or buildings, never the end of the street
// with the sky under it; only what looks upward may show sky.
TEST_P(MenuBackdropFill, TheStreetAndItsBuildingsReachEveryEdgeOfTheScreen)
{
    Engine engine{};
    registerContent(engine);
    engine.screen().setSize(GetParam().width, GetParam().height);
    ASSERT_TRUE(engine.scenes().load(mainMenu));
    engine.frame(frameSeconds);
    engine.frame(frameSeconds);
    const SceneObject* environment = engine.world().findAny("Environment");
    Camera* camera = Camera::main(engine.screen());
    ASSERT_TRUE(environment);
    ASSERT_TRUE(camera);
    const std::vector<Slab> backdrop = backdropOf(*environment);
    // A little above level: the skyline stands over the horizon at the sides.
    const float lookingUp = std::sin(glm::radians(2.0f));
    int looked = 0;
    for (float along = 0.0f; along <= 1.0f; along += 1.0f / 32)
        for (glm::vec2 at : {glm::vec2(along, 0), glm::vec2(0, along), glm::vec2(1, along)}) {
            const Ray ray = camera->viewportPointToRay(at);
            if (glm::normalize(ray.direction).y > lookingUp)
                continue;
            ++looked;
            SCOPED_TRACE(fmt::format("picture point {}, {}", at.x, at.y));
            EXPECT_TRUE(std::ranges::any_of(backdrop, [&](const Slab& s) { return meets(ray, s); }))
                << "looks past the street's end";
        }
    EXPECT_GT(looked, 40);
}

INSTANTIATE_TEST_SUITE_P(MenuBackdrop, MenuBackdropFill, ::testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace dt::test
