#include "content/content.h"
#include "game/vocabulary.h"
#include "platform/character/third_person_camera.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_shape.h"
#include "player/gun_switch.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <string>

namespace dt::test {
namespace {

constexpr int gameplayScene = 3;

class CameraSeesPeopleTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        registerContent(engine);
        ASSERT_TRUE(engine.scenes().load(gameplayScene));
        playFrames(engine, 60);
        view = engine.world().findComponent<ThirdPersonCamera>();
        player = engine.world().find("Player0");
        ASSERT_NE(view, nullptr);
        ASSERT_NE(player, nullptr);
        SceneObject& p = engine.world().create("Someone");
        p.setTag(GetParam());
        BodySettings body;
        body.mass = 70.0f;
        body.kinematic = true;
        p.add<RigidBody>(body);
        p.add<Collider>(capsuleShape(0.3f, 1.8f, Axis::Y, {0, 0.9f, 0}));
        look = &engine.world().create("Look", &p).add<RenderShape>();
        person = &p;
        away();
    }
    void away() { person->transform().setPosition(player->transform().position() + glm::vec3(30, 0, 30)); }
    // Every drawn part of him seen through, or none.
    bool playerSeenThrough() const
    {
        const auto shapes = player->getAllInChildren<RenderShape>();
        EXPECT_FALSE(shapes.empty());
        bool all = true;
        for (const RenderShape* s : shapes)
            all = all && s->opacity < 1.0f;
        return all;
    }
    bool playerOpaque() const
    {
        for (const RenderShape* s : player->getAllInChildren<RenderShape>())
            if (s->opacity != 1.0f)
                return false;
        return true;
    }

    Engine engine{};
    ThirdPersonCamera* view = nullptr;
    SceneObject* player = nullptr;
    SceneObject* person = nullptr;
    RenderShape* look = nullptr;
};

// Someone standing right between the eye and him: the eye stays where it
// was, out of that person's head, and the person is drawn see-through.
TEST_P(CameraSeesPeopleTest, SomeoneBetweenTheEyeAndHimIsSeenThroughNotPulledInto)
{
    const float open = view->shownDistance();
    const glm::vec3 eye = view->transform().position();
    const glm::vec3 feet = player->transform().position();
    const glm::vec3 between = glm::mix(glm::vec3(eye.x, feet.y, eye.z), feet, 0.5f);
    person->transform().setPosition(between);
    playFrames(engine, 2);
    EXPECT_NEAR(view->shownDistance(), open, 0.05f) << "not pulled into the person's head";
    EXPECT_LT(look->drawnColour().a, 0.5f);
    EXPECT_TRUE(playerOpaque());
    away();
    playFrames(engine, 2);
    EXPECT_EQ(look->drawnColour().a, 1.0f);
}

// Aiming over his shoulder at someone close on the far side of him: the one
// hidden behind his body shows through him.
TEST_P(CameraSeesPeopleTest, SomeoneHiddenBehindHimWhileAimingShowsThroughHim)
{
    // In the wider walking view he stays solid: the street ahead shows round him.
    auto standBehind = [&] {
        const glm::vec3 eye = view->transform().position();
        const glm::vec3 chest = player->transform().position() + glm::vec3(0, 1.1f, 0);
        glm::vec3 behind = chest + glm::normalize(chest - eye) * 2.0f;
        behind.y = player->transform().position().y;
        person->transform().setPosition(behind);
        playFrames(engine, 2);
    };
    standBehind();
    EXPECT_TRUE(playerOpaque());
    away();
    GunSwitch* weapons = engine.world().findComponent<GunSwitch>();
    ASSERT_NE(weapons, nullptr);
    engine.world().call(*weapons, "Gun1");
    engine.world().call(*weapons, "GunAiming");
    runFor(engine, 1.5f);
    EXPECT_TRUE(playerOpaque());
    standBehind();
    EXPECT_TRUE(playerSeenThrough());
    EXPECT_EQ(look->drawnColour().a, 1.0f) << "the one he hid is drawn as he is";
    away();
    playFrames(engine, 2);
    EXPECT_TRUE(playerOpaque());
}

INSTANTIATE_TEST_SUITE_P(CameraSeesPeople, CameraSeesPeopleTest,
                         ::testing::Values(tag::Pedestrains, tag::Enemy, tag::Police),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace dt::test
