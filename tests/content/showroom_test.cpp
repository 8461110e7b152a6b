#include "content/content.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/render/render_shape.h"
#include "platform/scene_object.h"
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace dt::test {
namespace {

constexpr int shopScene = 2;
constexpr int characterCount = 5;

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

// The room's floor and walls as boxes in the world (none of them is turned).
std::vector<Slab> roomOf(const SceneObject& room)
{
    std::vector<Slab> out;
    for (const SceneObject* part : room.children())
        if (const RenderShape* look = part->get<RenderShape>()) {
            const glm::vec3 middle = part->transform().position() + look->centre;
            const glm::vec3 half = glm::max(look->size * 0.5f, glm::vec3(0.01f));
            out.push_back({middle - half, middle + half});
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

class ShowroomTest : public ::testing::TestWithParam<ScreenShape> {};

// From each character's camera pose, every edge of the picture shows the
// room: floor or wall, never the void past its end.
TEST_P(ShowroomTest, EveryPedestalsViewIsRoomToTheEdgesOfTheScreen)
{
    Engine engine{};
    registerContent(engine);
    engine.screen().setSize(GetParam().width, GetParam().height);
    ASSERT_TRUE(engine.scenes().load(shopScene));
    engine.frame(1.0f / 60);
    const SceneObject* room = engine.world().findAny("Showroom");
    Camera* camera = Camera::main(engine.screen());
    ASSERT_TRUE(room && camera);
    const std::vector<Slab> walls = roomOf(*room);
    ASSERT_GE(walls.size(), 2u);
    for (int c = 0; c < characterCount; ++c) {
        const SceneObject* pose = engine.world().findAny(fmt::format("CamPosition{}", c));
        ASSERT_NE(pose, nullptr);
        camera->transform().setPose(pose->transform().pose());
        for (float along = 0.0f; along <= 1.0f; along += 0.125f)
            for (glm::vec2 at : {glm::vec2(along, 0), glm::vec2(along, 1), glm::vec2(0, along), glm::vec2(1, along)}) {
                const Ray ray = camera->viewportPointToRay(at);
                SCOPED_TRACE(fmt::format("pedestal {}, picture point {}, {}", c, at.x, at.y));
                EXPECT_TRUE(std::ranges::any_of(walls, [&](const Slab& s) { return meets(ray, s); }))
                    << "looks past the room";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Showroom, ShowroomTest, ::testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace dt::test
