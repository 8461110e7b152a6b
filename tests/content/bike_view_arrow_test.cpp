#include "content/content.h"
#include "game/vocabulary.h"
#include "platform/character/chase_camera.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/preference_store.h"
#include "platform/screen.h"
#include "platform/ui/ui_rect.h"

#include "support/frames.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

// Riding, the view follows the bike from behind: the rider's helmet must
// not sit under the objective arrow or its distance at the top of the play
// area, whatever screen shape.
TEST(BikeView, TheRidersHelmetStaysClearOfTheObjectiveArrow)
{
    for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {2400, 1080}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Engine engine{};
        registerContent(engine);
        engine.screen().setSize(w, h);
        engine.preferences().setInt(key::Mode, mode::mission);
        engine.preferences().setInt(key::CurrentLevel, 6);
        ASSERT_TRUE(engine.scenes().load(scene::gameplay));
        playFrames(engine, 2);
        SceneObject* bike = nullptr;
        for (const auto& o : engine.world().objects())
            if (o->name() == "Level6Bike")
                bike = o.get();
        ASSERT_TRUE(bike);
        SceneObject* helmet = bike->find("Rider/Helmet");
        SceneObject* view = engine.world().findAny("BikeCamera");
        const SceneObject* pointer = engine.world().findAny("ObjectiveArrow/Pointer");
        ASSERT_TRUE(helmet && view && pointer);
        // As the mount sets it up.
        view->get<ChaseCamera>()->target = *bike;
        view->get<ChaseCamera>()->lookAt = *bike->find("Rider");
        view->setActive(true);
        playFrames(engine, 180);
        const glm::vec3 top =
            view->get<Camera>()->worldToScreenPoint(helmet->transform().position() + glm::vec3(0, 0.15f, 0));
        ASSERT_GT(top.z, 0.0f) << "the helmet is in front of the view";
        PixelRect covered = layoutRectOf(*pointer);
        for (const SceneObject* part : pointer->children()) {
            const PixelRect r = layoutRectOf(*part);
            const glm::vec2 low = glm::min(covered.min, r.min);
            covered = {low, glm::max(covered.max(), r.max()) - low};
        }
        EXPECT_LT(top.y, covered.min.y) << "the helmet's top shows below the arrow and its distance";
    }
}

} // namespace
} // namespace dt::test
