#include "display_fixture.h"

#include "app/screenshot.h"
#include "app/test_scenes.h"
#include "enemies/enemy_states.h"
#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/input/camera.h"
#include "player/bullet_firing.h"
#include "player/gun_switch.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace dt::test {
namespace {

// The fight scene: the player squares up to a gangster and throws blows.
class DisplayHitSpark : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        ASSERT_TRUE(loadTestScene(*engine, "fight"));
        frames(2);
        // Straight into the level, as the objective panel's cross starts it,
        // with no call to wait for and no look at the target first.
        auto controllers = engine->world().findComponents<GameController>();
        ASSERT_EQ(controllers.size(), 1u);
        GameController& controller = *controllers.front();
        controller.cancelInvoke("IncomingcallPanelOn");
        ASSERT_TRUE(engine->world().call(controller, "CrossButtonOfObjectivePanel"));
        ASSERT_TRUE(engine->world().call(controller, "TargetCamDisable"));
        frames(2);
        SceneObject* found = engine->world().findWithTag(tag::Enemy);
        ASSERT_NE(found, nullptr);
        enemy = found->getInChildren<EnemyStates>();
        ASSERT_NE(enemy, nullptr);
        auto switches = engine->world().findComponents<GunSwitch>();
        ASSERT_EQ(switches.size(), 1u);
        weapons = switches.front();
    }
    std::vector<SceneObject*> sparks() const { return engine->world().findAllNamed("HitSpark(Clone)"); }
    // Where his chest is, a little above the middle of his body.
    glm::vec3 enemyChest() const { return enemy->object().transform().position() + glm::vec3(0, 1.3f, 0); }
    // Holds the street still and looks at `point` from `eye` through a camera
    // of the test's own, which the aim ray then also goes out from.
    Camera& lookAt(glm::vec3 eye, glm::vec3 point)
    {
        engine->clock().setTimeScale(0.0f);
        SceneObject& holder = engine->world().create("TestEye");
        holder.transform().setPosition(eye);
        holder.transform().lookAt(point);
        Camera& camera = holder.add<Camera>();
        if (Camera* main = Camera::main(engine->screen()))
            main->isMain = false;
        camera.isMain = true;
        return camera;
    }
    // The spark is drawn where it is: bright there, and the picture differs
    // there once it is gone.
    void expectDrawn(SceneObject& spark, const Camera& eye, const std::string& name)
    {
        const glm::vec3 s = eye.worldToScreenPoint(spark.transform().position());
        const PixelImage shown = capture();
        if (const char* folder = std::getenv("DOWNTOWN_DISPLAY_PICTURES"))
            writePng(shown, std::filesystem::path(folder) / (name + ".png"));
        const glm::ivec2 pixel{static_cast<int>(s.x), shown.height - 1 - static_cast<int>(s.y)};
        ASSERT_TRUE(pixel.x >= 0 && pixel.y >= 0 && pixel.x < shown.width && pixel.y < shown.height);
        const glm::u8vec4 flash = shown.at(pixel.x, pixel.y);
        EXPECT_GT(flash.r, 200) << "a bright flash, whichever side the light falls on";
        EXPECT_GT(flash.g, 190);
        spark.setActive(false);
        const PixelImage bare = capture();
        EXPECT_NE(bare.at(pixel.x, pixel.y), flash) << "it is the spark that shows there";
    }

    EnemyStates* enemy = nullptr;
    GunSwitch* weapons = nullptr;
};

TEST_F(DisplayHitSpark, APlayersBlowFlashesWhereItLandsOnTheGangster)
{
    SceneObject* spark = nullptr;
    for (int frame = 0; frame < 600 && !spark; ++frame) {
        const float health = enemy->health;
        const std::size_t before = sparks().size();
        frames(1);
        // His health falls only by the player's blows; the flash comes in the same frame.
        if (enemy->health < health && sparks().size() > before)
            spark = sparks().back();
    }
    ASSERT_NE(spark, nullptr) << "no flash where a blow landed";
    const glm::vec3 at = spark->transform().position();
    const glm::vec3 body = enemy->object().transform().position();
    EXPECT_LT(glm::length(glm::vec2(at.x - body.x, at.z - body.z)), 0.7f) << "on the gangster's body";
    EXPECT_GT(at.y - body.y, 0.3f);
    EXPECT_LT(at.y - body.y, 2.0f);

    // From beside the two fighters, where neither hides it.
    const SceneObject* player = engine->world().findWithTag(tag::Player);
    ASSERT_NE(player, nullptr);
    glm::vec3 along = body - player->transform().position();
    along.y = 0.0f;
    const glm::vec3 beside = glm::normalize(glm::cross(glm::normalize(along), glm::vec3(0, 1, 0)));
    Camera& eye = lookAt(at + beside * 2.5f + glm::vec3(0, 0.3f, 0), at);
    expectDrawn(*spark, eye, "spark-blow");
}

TEST_F(DisplayHitSpark, APlayersBulletFlashesWhereItStrikesTheGangster)
{
    frames(30);
    // The aim ray goes through the middle of the view: a view at his chest,
    // from his side, so nothing else stands in the way.
    SceneObject* director = engine->world().find("FightDirector");
    ASSERT_NE(director, nullptr);
    engine->world().destroy(*director);
    const glm::vec3 chest = enemyChest();
    const glm::vec3 side = enemy->object().transform().right();
    Camera& eye = lookAt(chest + side * 4.0f + glm::vec3(0, 0.2f, 0), chest);
    frames(1);
    weapons->Gun1();
    weapons->GunAiming();
    frames(1);
    BulletFiring* gun = nullptr;
    for (const Ref<SceneObject>& each : weapons->Guns)
        if (each && each->activeInHierarchy())
            gun = each->get<BulletFiring>();
    ASSERT_NE(gun, nullptr);
    const std::size_t before = sparks().size();
    gun->Shoot();
    gun->FireGun();
    ASSERT_EQ(sparks().size(), before + 1) << "one flash for the shot";
    SceneObject& spark = *sparks().back();
    const glm::vec3 at = spark.transform().position();
    EXPECT_LT(glm::distance(at, chest), 0.45f) << "where the bullet strikes him";
    const Ray ray = eye.viewportPointToRay({0.5f, 0.5f});
    const glm::vec3 off = at - ray.origin;
    EXPECT_LT(glm::length(off - ray.direction * glm::dot(off, ray.direction)), 0.02f) << "on the line of fire";
    // The crosshair marks the same spot; put away, the flash alone shows there.
    weapons->PointerImg->setActive(false);
    expectDrawn(spark, eye, "spark-bullet");
}

} // namespace
} // namespace dt::test
