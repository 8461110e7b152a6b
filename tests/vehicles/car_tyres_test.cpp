#include "content/vehicle_content.h"
#include "platform/engine.h"
#include "platform/render/render_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dt::test {
namespace {

// Every car's tyres, parked or in the traffic, stand out of the body's sides
// so a player sees them roll and steer; each stands out on its own side.
TEST(CarTyres, EveryModelsTyresShowOutsideItsBody)
{
    Engine engine{};
    for (int model = 1; model <= carModelCount; ++model)
        for (auto [role, wheelsName] :
             {std::pair{CarRole::Parked, "PhysicsWheels"}, std::pair{CarRole::Traffic, "TrafficWheels"}}) {
            SCOPED_TRACE(::testing::Message() << "model " << model << " " << wheelsName);
            SceneObject& root = engine.world().create("Car" + std::to_string(model));
            buildCar(root, model, role);
            const SceneObject* body = root.find("Body");
            const SceneObject* wheels = root.find(wheelsName);
            ASSERT_TRUE(body && wheels);
            const float bodySide = body->get<RenderShape>()->size.x / 2;
            ASSERT_EQ(wheels->children().size(), 4u);
            for (const SceneObject* wheel : wheels->children()) {
                const SceneObject* tyre = wheel->find("Tyre");
                ASSERT_TRUE(tyre);
                const RenderShape& drawn = *tyre->get<RenderShape>();
                const float turnsAt = wheel->transform().position().x;
                const float tyreAt = tyre->transform().position().x;
                const float outerFace = std::abs(tyreAt) + drawn.size.y / 2;
                EXPECT_GT(outerFace, bodySide + 0.03f) << wheel->name();
                EXPECT_GT(tyreAt * turnsAt, 0.0f) << wheel->name() << " on its own side";
                EXPECT_GT(std::abs(tyreAt), std::abs(turnsAt)) << wheel->name() << " outward";
            }
            engine.world().destroy(root);
        }
}

} // namespace
} // namespace dt::test
