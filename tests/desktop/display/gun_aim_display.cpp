#include "display_fixture.h"

#include "app/screenshot.h"
#include "app/test_scenes.h"
#include "content/gun_models.h"
#include "platform/input/camera.h"
#include "platform/kit/kit_gun.h"
#include "platform/kit/kit_player.h"
#include "platform/skeleton/skeleton_poser.h"
#include "player/bullet_firing.h"
#include "player/gun_switch.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace dt::test {
namespace {

// The real player of the gameplay scene, his gun drawn and aimed, seen from
// his right side by a camera of the test's own.
class DisplayGunAim : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        ASSERT_TRUE(loadTestScene(*engine, "gameplay"));
        frames(30);
        auto switches = engine->world().findComponents<GunSwitch>();
        ASSERT_EQ(switches.size(), 1u);
        weapons = switches.front();
        poser = weapons->object().parent()->getInChildren<SkeletonPoser>();
        ASSERT_NE(poser, nullptr);
    }
    // Draws the gun and aims; the body turns to the view and the arms come up.
    void aimWith(void (GunSwitch::*draw)())
    {
        (weapons->*draw)();
        weapons->GunAiming();
        frames(60);
    }
    BulletFiring* shownGun() const
    {
        for (const Ref<SceneObject>& gun : weapons->Guns)
            if (gun && gun->activeInHierarchy())
                return gun->get<BulletFiring>();
        return nullptr;
    }
    // A picture from beside the player, where his gun shows against the street.
    PixelImage sideView(const std::string& name)
    {
        const Transform& body = weapons->object().parent()->transform();
        SceneObject& eye = engine->world().create("SideEye");
        eye.transform().setPosition(body.position() + body.right() * 3.0f + glm::vec3(0, 1.5f, 0) +
                                    body.forward() * 0.8f);
        eye.transform().lookAt(body.position() + glm::vec3(0, 1.3f, 0) + body.forward() * 0.8f);
        Camera& camera = eye.add<Camera>();
        Camera* main = Camera::main(engine->screen());
        if (main)
            main->isMain = false;
        camera.isMain = true;
        side = &camera;
        PixelImage picture = capture();
        if (const char* folder = std::getenv("DOWNTOWN_DISPLAY_PICTURES"))
            writePng(picture, std::filesystem::path(folder) / (name + ".png"));
        return picture;
    }

    GunSwitch* weapons = nullptr;
    SkeletonPoser* poser = nullptr;
    Camera* side = nullptr;
};

struct GunCase {
    const char* label;
    void (GunSwitch::*draw)();
};

const GunCase gunCases[] = {
    {"Pistol", &GunSwitch::Gun1},
    {"Rifle", &GunSwitch::Gun2},
    {"RocketLauncher", &GunSwitch::Gun3},
};

class DisplayGunAimEach : public DisplayGunAim, public ::testing::WithParamInterface<GunCase> {};

TEST_P(DisplayGunAimEach, TheGunPointsAlongItsShotAndTheBodyAimsWithIt)
{
    aimWith(GetParam().draw);
    BulletFiring* gun = shownGun();
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->firePoint && gun->dummyTarget);
    const glm::vec3 muzzle = gun->firePoint->transform().position();
    const glm::vec3 shot = glm::normalize(gun->dummyTarget->transform().position() - muzzle);
    EXPECT_GT(glm::dot(gun->transform().forward(), shot), 0.999f) << "the barrel lies along the line of fire";

    const Transform& body = weapons->object().parent()->transform();
    glm::vec3 level{shot.x, 0.0f, shot.z};
    EXPECT_GT(glm::dot(body.forward(), glm::normalize(level)), 0.97f) << "the body has turned toward the target";

    const glm::vec3 hand = poser->bones[indexOf(Bone::HandRight)]->transform().position();
    const glm::vec3 shoulder = poser->bones[indexOf(Bone::UpperArmRight)]->transform().position();
    EXPECT_GT(hand.y, shoulder.y - 0.2f) << "the gun arm is up, not by the hip";
    EXPECT_GT(glm::dot(hand - shoulder, shot), 0.15f) << "and ahead, toward the target";
    const glm::vec3 other = poser->bones[indexOf(Bone::HandLeft)]->transform().position();
    EXPECT_LT(glm::distance(other, hand), 0.5f) << "both hands on the gun";

    // Seen from the side, the barrel shows ahead of the fist, where no gun
    // shows once it is put away.
    const PixelImage aimed = sideView(std::string("aim-") + GetParam().label);
    const glm::vec3 barrel = muzzle - shot * 0.06f;
    const glm::vec3 s = side->worldToScreenPoint(barrel);
    const glm::ivec2 pixel{static_cast<int>(s.x), aimed.height - 1 - static_cast<int>(s.y)};
    weapons->Punching();
    frames(2);
    const PixelImage bare = capture();
    EXPECT_NE(aimed.at(pixel.x, pixel.y), bare.at(pixel.x, pixel.y)) << "the barrel is drawn where it points";
}

INSTANTIATE_TEST_SUITE_P(DisplayGunAim, DisplayGunAimEach, ::testing::ValuesIn(gunCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Street Fight's player: his shots leave from the muzzle of the pistol he
// holds up, along its barrel.
class DisplayGunAimKit : public DisplayTest {};

TEST_F(DisplayGunAimKit, ThePistolFiresFromItsMuzzleAlongItsBarrel)
{
    ASSERT_TRUE(loadTestScene(*engine, "kit"));
    frames(30);
    auto players = engine->world().findComponents<KitPlayer>();
    ASSERT_EQ(players.size(), 1u);
    KitPlayer& player = *players.front();
    player.ToggleAiming();
    frames(60);
    ASSERT_TRUE(player.aiming());
    ASSERT_TRUE(player.gun && player.gun->muzzle);
    const SceneObject* pistol = engine->world().findAny("RightGrip/Pistol");
    ASSERT_NE(pistol, nullptr);
    const Transform& drawn = pistol->transform();
    const glm::vec3 drawnMuzzle = drawn.transformPoint(gunFrame(GunModel::Pistol).muzzle);
    const glm::vec3 shotsLeave = player.gun->muzzle->transform().position();
    EXPECT_LT(glm::distance(drawnMuzzle, shotsLeave), 0.08f) << "from the drawn muzzle";
    EXPECT_GT(glm::dot(drawn.forward(), player.transform().forward()), 0.995f) << "along the barrel";
}

} // namespace
} // namespace dt::test
