#include "flow/beam_fade.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/render/render_shape.h"

#include "support/game_test.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

// A 30 m checkpoint beam at the origin at alpha 0.4, and the main camera.
class BeamFadeTest : public GameTest {
protected:
    void SetUp() override
    {
        SceneObject& point = world.create("Checkpoint");
        beam = &point.add<RenderShape>();
        beam->shape = ShapeKind::Cylinder;
        beam->size = {3, 30, 3};
        beam->centre = {0, 15, 0};
        beam->colour = {0.2f, 0.85f, 1.0f, 0.4f};
        fade = &point.add<BeamFade>();
        fade->beam = *beam;
        SceneObject& view = world.create("Camera");
        camera = &view.add<Camera>();
        camera->isMain = true;
    }
    float alphaWithCameraAt(glm::vec3 at)
    {
        camera->object().transform().setPosition(at);
        frame();
        return beam->colour.a;
    }

    RenderShape* beam = nullptr;
    BeamFade* fade = nullptr;
    Camera* camera = nullptr;
};

TEST_F(BeamFadeTest, FadesAsTheCameraNearsTheBeamAndComesBackAsItLeaves)
{
    struct Case {
        const char* label;
        glm::vec3 camera;
        float alpha;
    };
    const Case cases[] = {
        {"far down the street: its own strength", {0, 3, 80}, 0.4f},
        {"an overhead view 10 m above its top, from behind", {0, 40, -10}, 0.4f * fade->strengthAt(glm::sqrt(200.0f))},
        {"a player standing in it", {0, 2, 1}, 0.4f * fade->faintest},
        {"beside it, halfway up", {0, 15, 19}, 0.4f * fade->strengthAt(19.0f)},
        {"back far away", {60, 3, 0}, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_NEAR(alphaWithCameraAt(c.camera), c.alpha, 1e-4f);
    }
    EXPECT_LT(fade->strengthAt(14.0f), 0.5f) << "the overhead flight looks through it";
    EXPECT_LT(fade->strengthAt(9.0f), fade->strengthAt(20.0f));
}

} // namespace
} // namespace dt::test
