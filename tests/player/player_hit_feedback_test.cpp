#include "player/player_hit_feedback.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "player/melee_attcks.h"

#include "platform/character/third_person_camera.h"
#include "platform/input/camera.h"
#include "platform/render/render_shape.h"
#include "platform/skeleton/body_flash.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "support/game_test.h"
#include "support/labelled_cases.h"

#include <cmath>

namespace dt::test {
namespace {

class PlayerHitFeedbackTest : public GameTest {
protected:
    void SetUp() override
    {
        SceneObject& hud = world.create("Hud");
        hud.add<Canvas>();
        hud.add<UiRect>();
        trail = &image("HealthTrail", hud);
        bar = &image("HealthFillBar", hud);
        // A dark red leaves room for the flash to show: green starts at 0.1 and must rise by more
        // than 0.2.
        bar->colour = {0.8f, 0.1f, 0.1f, 1.0f};
        cue = &image("DamageCue", hud).object();

        hero = &place("Hero");
        shirt = &hero->add<RenderShape>();
        shirt->colour = {0.2f, 0.3f, 0.9f, 1.0f};
        auto& flash = hero->add<BodyFlash>();
        flash.shapes = {*shirt};

        SceneObject& eye = place("Eye", {0, 1.4f, -2.5f});
        eye.add<Camera>().isMain = true;
        follow = &eye.add<ThirdPersonCamera>();
        follow->target = *hero;

        feedback = &hero->add<PlayerHitFeedback>();
        feedback->healthBar = *bar;
        feedback->healthTrail = *trail;
        feedback->damageCue = *cue->get<UiRect>();
        feedback->flash = flash;
        feedback->camera = *follow;
        // Lets the feedback see the full bar and the camera settle, so that a later loss is a
        // change from a known state.
        frames(2);
    }
    Image& image(const char* name, SceneObject& parent)
    {
        SceneObject& o = world.create(name, &parent);
        o.add<UiRect>();
        return o.add<Image>();
    }
    void lose(float share) { bar->setFillAmount(bar->fillAmount() - share); }

    Image* bar = nullptr;
    Image* trail = nullptr;
    SceneObject* cue = nullptr;
    SceneObject* hero = nullptr;
    RenderShape* shirt = nullptr;
    ThirdPersonCamera* follow = nullptr;
    PlayerHitFeedback* feedback = nullptr;
};

struct CueCase {
    const char* label;
    glm::vec3 attacker;
    glm::vec2 direction;
    // Negative angles turn clockwise, so an arrow pointing right has -90.
    float arrowDegrees; // counter-clockwise from pointing up
};

// Ahead is +z and right is +x. For ToTheLeft, (-6, 1) has length 6.08, which gives the direction
// (-0.986, 0.164) and an angle of atan(6 / 1), about 80.5 degrees.
const CueCase cueCases[] = {
    {"Ahead", {0, 0, 5}, {0, 1}, 0.0f},
    {"Behind", {0, 0, -5}, {0, -1}, 180.0f},
    {"ToTheRight", {6, 0, 0}, {1, 0}, -90.0f},
    {"ToTheLeft", {-6, 0, 1}, {-0.986f, 0.164f}, 80.5f},
};

class PlayerHitCueTest : public PlayerHitFeedbackTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(PlayerHitCueTest, PointsTowardTheNearestAttacker)
{
    const CueCase& c = GetParam();
    place("Attacker", c.attacker).setTag("Enemy");
    place("FarAttacker", -c.attacker * 5.0f).setTag("Police");
    EXPECT_FALSE(cue->activeSelf());
    lose(0.1f);
    frame();
    ASSERT_TRUE(cue->activeSelf());
    EXPECT_NEAR(feedback->cueDirection().x, c.direction.x, 1e-2f);
    EXPECT_NEAR(feedback->cueDirection().y, c.direction.y, 1e-2f);
    const glm::vec2 offset = cue->get<UiRect>()->offset;
    EXPECT_NEAR(glm::dot(glm::normalize(offset), c.direction), 1.0f, 1e-3f)
        << "the arrow sits that way from the middle";
    EXPECT_NEAR(std::remainder(cue->get<Image>()->angle - c.arrowDegrees, 360.0f), 0.0f, 0.5f) << "and points that way";
    advance(feedback->cueSeconds + 0.1f);
    EXPECT_FALSE(cue->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(PlayerHitFeedback, PlayerHitCueTest, ::testing::ValuesIn(cueCases));

// A gunman's bullet from the left while a passer-by stands close on the right:
// the cue points where the blow came from, not at whoever is nearest.
TEST_F(PlayerHitFeedbackTest, TheCuePointsWhereTheBlowCameFrom)
{
    place("Bystander", {2, 0, 0}).setTag("Pedestrains");
    SceneObject& sensor = place("Sensor", {0, 1, 0}, hero);
    BodySettings fixed;
    fixed.kinematic = true;
    sensor.add<RigidBody>(fixed);
    sensor.add<Collider>(sphereShape(0.5f)).setTrigger(true);
    MeleeAttcks& melee = sensor.add<MeleeAttcks>();
    melee.IsPlayer = true;
    melee.PlayerHealth = 100;
    melee.BulletDamage = 5;
    melee.HealthFillBar = *bar;
    feedback->melee = melee;
    frames(2);
    SceneObject& bullet = place("Shot", {0, 1, 0});
    bullet.setTag("EnemyBullet");
    bullet.add<Collider>(sphereShape(0.05f));
    BodySettings flying;
    flying.useGravity = false;
    bullet.add<RigidBody>(flying).setVelocity({40, 0, 0});
    frames(10);
    ASSERT_TRUE(cue->activeSelf()) << "the bullet hurt";
    EXPECT_LT(feedback->cueDirection().x, -0.9f) << "toward the gunman on the left";
}

TEST_F(PlayerHitFeedbackTest, WithNobodyAroundNoCueShows)
{
    // Carries an attacker's tag but stands 200 units off, so distance alone must rule it out.
    place("Distant", {0, 0, 200}).setTag("Enemy");
    lose(0.1f);
    frame();
    EXPECT_FALSE(cue->activeSelf());
    EXPECT_TRUE(hero->get<BodyFlash>()->flashing()) << "the rest of the feedback still shows";
}

TEST_F(PlayerHitFeedbackTest, TheTrailLingersThenDrainsToTheBarAndHealingShowsAtOnce)
{
    // The bar drops to 0.6 at once. The trail is still full after 0.3 s, lies between the two
    // after 0.6 s and has met the bar by 1.6 s.
    lose(0.4f);
    advance(0.3f);
    EXPECT_FLOAT_EQ(trail->fillAmount(), 1.0f);
    advance(0.3f);
    EXPECT_LT(trail->fillAmount(), 1.0f);
    EXPECT_GT(trail->fillAmount(), 0.6f);
    advance(1.0f);
    EXPECT_FLOAT_EQ(trail->fillAmount(), bar->fillAmount());
    // Healing lifts the bar above the trail, which must catch up within a single frame instead of
    // lingering.
    bar->setFillAmount(0.9f);
    frame();
    EXPECT_FLOAT_EQ(trail->fillAmount(), 0.9f);
}

TEST_F(PlayerHitFeedbackTest, TheBarBodyAndCameraFlashAndSettleBack)
{
    const glm::vec4 ownBar = bar->colour;
    const glm::vec4 ownShirt = shirt->colour;
    // Measured before the hit, as the place the camera must return to once the shaking ends.
    const glm::vec3 eyeAtRest = follow->transform().position();
    lose(0.1f);
    frames(3);
    EXPECT_GT(bar->colour.g, ownBar.g + 0.2f) << "the bar lights up";
    EXPECT_NE(shirt->colour, ownShirt);
    EXPECT_TRUE(follow->shaking());
    EXPECT_GT(glm::distance(follow->transform().position(), eyeAtRest), 0.01f) << "the view jolts";
    advance(0.5f);
    // Exact equality on purpose: the original colours must be put back, since a small remainder
    // would add up over many hits.
    EXPECT_EQ(bar->colour, ownBar);
    EXPECT_EQ(shirt->colour, ownShirt);
    EXPECT_FALSE(follow->shaking());
    EXPECT_NEAR(glm::distance(follow->transform().position(), eyeAtRest), 0.0f, 1e-4f);
}

TEST_F(PlayerHitFeedbackTest, SwitchingCharactersMidFlashLeavesTheSharedBarInItsOwnColour)
{
    const glm::vec4 ownBar = bar->colour;
    lose(0.1f);
    frame();
    // No frame follows, so the colour and the cue have to be put right by the deactivation itself.
    // The bar is shared, and a colour left behind would stay for the next character.
    hero->setActive(false);
    EXPECT_EQ(bar->colour, ownBar);
    EXPECT_FALSE(cue->activeSelf());
}

} // namespace
} // namespace dt::test
