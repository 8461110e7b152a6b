#include "content/content.h"
#include "platform/engine.h"
#include "platform/render/render_shape.h"
#include "platform/scene_object.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace dt::test {
namespace {

constexpr int mainMenu = 1;

// The car parked behind the main menu reads as a car, not a crate: a body
// and a cabin over four round wheels, turned to roll along the street and
// standing on it.
TEST(MenuBackdrop, TheParkedCarStandsOnFourWheels)
{
    Engine engine{};
    registerContent(engine);
    ASSERT_TRUE(engine.scenes().load(mainMenu));
    engine.frame(frameSeconds);
    const SceneObject* car = engine.world().findAny("Environment/ParkedCar");
    ASSERT_TRUE(car);

    int wheels = 0;
    int boxes = 0;
    for (const SceneObject* part : car->children()) {
        const RenderShape* look = part->get<RenderShape>();
        if (!look)
            continue;
        if (look->shape == ShapeKind::Box)
            ++boxes;
        if (look->shape != ShapeKind::Cylinder)
            continue;
        ++wheels;
        SCOPED_TRACE(part->name());
        // The cylinder's axis (its local y) lies across the car, along x.
        const glm::vec3 axle = part->transform().rotation() * glm::vec3(0, 1, 0);
        EXPECT_GT(std::abs(axle.x), 0.99f);
        const float radius = look->size.x / 2;
        EXPECT_NEAR(part->transform().position().y - radius, 0.0f, 0.02f);
    }
    EXPECT_EQ(wheels, 4);
    EXPECT_GE(boxes, 2);
}

} // namespace
} // namespace dt::test
