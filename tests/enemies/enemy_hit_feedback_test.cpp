#include "enemy_fixture.h"

#include "enemies/enemy_hit_feedback.h"
#include "platform/input/camera.h"
#include "platform/skeleton/body_flash.h"
#include "platform/skeleton/skeleton_poser.h"

namespace dt::test {
namespace {

class EnemyHitFeedbackTest : public EnemyTest {
protected:
    void SetUp() override
    {
        t = makeEnemyTemplates();
        ground();
    }
    // A gangster at (0, 0, 0) facing +z.
    SceneObject& gangster()
    {
        SceneObject& g = instantiate(world, *t.gangsterFighter, Pose{{0, 0, 0}, {}});
        frame();
        return g;
    }
    static EnemyHitFeedback& feedbackOf(SceneObject& o) { return *o.get<EnemyHitFeedback>(); }
    static SceneObject& bar(SceneObject& o) { return *feedbackOf(o).healthBar; }
    static float barShare(SceneObject& o) { return feedbackOf(o).healthFill->transform().localScale().x; }
    static glm::vec3 hips(SceneObject& o)
    {
        return feedbackOf(o).body->bones[indexOf(Bone::Hips)]->transform().position();
    }

    EnemyTemplates t;
};

TEST_F(EnemyHitFeedbackTest, AHitFlashesAndShovesTheBodyAndShowsHowMuchHealthIsLeft)
{
    SceneObject& g = gangster();
    EXPECT_FALSE(bar(g).activeSelf()) << "no player near and no hit yet";
    const glm::vec3 before = hips(g);

    g.get<EnemyStates>()->BulletDamage();
    frames(2);
    EXPECT_TRUE(feedbackOf(g).flash->flashing());
    EXPECT_LT(hips(g).z, before.z - 0.1f) << "shoved back, away from the way it faces";
    EXPECT_TRUE(bar(g).activeSelf());
    EXPECT_NEAR(barShare(g), 0.5f, 1e-4f);

    advance(0.6f);
    EXPECT_FALSE(feedbackOf(g).flash->flashing());
    EXPECT_NEAR(hips(g).z, before.z, 0.02f) << "back on its feet";
    // These seconds come on top of the 0.6 already passed, so the bar's time since the hit has
    // surely run out.
    advance(feedbackOf(g).barSeconds);
    EXPECT_FALSE(bar(g).activeSelf()) << "out of the fight, the bar goes";
}

TEST_F(EnemyHitFeedbackTest, AnEngagedEnemyShowsItsBarOnlyNearThePlayer)
{
    SceneObject& target = player({0, 0, 30});
    SceneObject& g = gangster();
    frame();
    EXPECT_FALSE(bar(g).activeSelf());
    target.transform().setPosition({0, 0, 6});
    frame();
    EXPECT_TRUE(bar(g).activeSelf());
    EXPECT_NEAR(barShare(g), 1.0f, 1e-4f);
}

TEST_F(EnemyHitFeedbackTest, TheBarFacesTheCamera)
{
    SceneObject& eye = place("Eye", {4, 3, -6});
    eye.add<Camera>().isMain = true;
    eye.transform().lookAt({0, 2, 0});
    SceneObject& g = gangster();
    g.get<EnemyStates>()->BulletDamage();
    frame();
    // A quaternion and its negative are the same rotation, hence the absolute value. A result of 1
    // means that the bar takes over the camera's own rotation.
    EXPECT_NEAR(std::abs(glm::dot(bar(g).transform().rotation(), eye.transform().rotation())), 1.0f, 1e-4f);
}

} // namespace
} // namespace dt::test
