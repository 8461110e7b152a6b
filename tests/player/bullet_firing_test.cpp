/*
 * Checks two guns by placing them in a small scene, firing them and looking at what the world then
 * contains. Shots come about in two ways: `Shoot()` raises the fire flag and passing frames fire
 * once the timer allows, or a test calls `FireGun()` itself to inspect one shot before time moves
 * on. The first fixture covers spawned projectiles, shells, recoil, flash and sound. The second
 * covers a gun whose shot pushes tagged cars and spawns nothing here. Both fixtures put a main
 * camera at height 1, and targets stand ahead of it along +z.
 */
#include "player_fixture.h"

#include "platform/input/camera.h"
#include "platform/template.h"
#include "player/bullet_firing.h"
#include "player/gun_switch.h"

namespace dt::test {
namespace {

// World position of the fire point, although that object is a child of the gun. A new projectile
// is compared with this value directly.
constexpr glm::vec3 muzzle{0.0f, 1.0f, 1.0f};

class PlayerBulletFiringTest : public PlayerTest {
protected:
    void SetUp() override
    {
        SceneObject& cam = place("MainCamera", {0, 1, 0});
        cam.add<Camera>().isMain = true;

        SceneObject& player = place("Player");
        anim = &animator(player);
        weapons = &player.add<GunSwitch>();
        weapons->PlayerAnim = *anim;
        SceneObject& gunObject = place("Pistol", {0, 1, 0.5f}, &player);
        weapons->Guns.emplace_back(gunObject);
        gun = &gunObject.add<BulletFiring>();
        gun->firePoint = place("firePoint", muzzle, &gunObject);
        gun->muzzleFlash = hidden("muzzleFlash", &gunObject);
        gun->BulletSellEjectPoint = place("BulletSellEjectPoint", {0.3f, 1.2f, 0.5f}, &gunObject);
        gun->FireSound = sound("FireSound");
        gun->dummyTarget = place("dummyTarget", {0, 1, 60});
        gun->bulletSpeed = 40;
        // With gravity off, a projectile's velocity comes from the shot alone, so speed and
        // direction can be compared with tight tolerances.
        gun->projectile = makeTemplate("Shot", [](SceneObject& root) {
            BodySettings body;
            body.useGravity = false;
            root.add<RigidBody>(body);
        });
        gun->BulletShell = makeTemplate("Shell", [](SceneObject& root) { root.add<RigidBody>(); });
        frame();
    }

    // A wall straight ahead of the view, so the aim ray hits something.
    void wallAhead() { place("Wall", {0, 1, 30}).add<Collider>(boxShape({20, 20, 1})); }
    // Spawned copies carry the "(Clone)" suffix, so asking for "Shot(Clone)" counts fired
    // projectiles and leaves out the template itself.
    long count(const char* name) const { return static_cast<long>(world.findAllNamed(name).size()); }

    Animator* anim = nullptr;
    GunSwitch* weapons = nullptr;
    BulletFiring* gun = nullptr;
};

TEST_F(PlayerBulletFiringTest, HoldingFireAtTheDefaultRateShootsOncePerSecond)
{
    gun->timer = 5.0f; // long idle: the first shot comes on the press frame
    gun->Shoot();
    frame();
    EXPECT_EQ(count("Shot(Clone)"), 1);
    // The checks sit on either side of the one-second interval: about 0.95 s after the first shot
    // there is still one, at 1.05 s there are two, at 2.05 s three. The 0.05 s margins absorb the
    // length of a frame.
    advance(0.95f);
    EXPECT_EQ(count("Shot(Clone)"), 1);
    advance(0.1f);
    EXPECT_EQ(count("Shot(Clone)"), 2);
    advance(1.0f);
    EXPECT_EQ(count("Shot(Clone)"), 3);

    gun->Stop();
    // Three seconds would be enough for three more shots if the flag were still up.
    advance(3.0f);
    EXPECT_EQ(count("Shot(Clone)"), 3);
}

TEST_F(PlayerBulletFiringTest, TimerRunsWhileTheButtonIsUp)
{
    // 1.5 s of idling passes the one-second interval, so the press fires in its first frame. The
    // timer then starts again near zero, which the last check sees.
    advance(1.5f);
    EXPECT_GE(gun->timer, 1.0f);
    gun->Shoot();
    frame();
    EXPECT_EQ(count("Shot(Clone)"), 1);
    EXPECT_LT(gun->timer, 0.1f);
}

TEST_F(PlayerBulletFiringTest, AHiddenGunDoesNotFire)
{
    // The timer is already far past the interval and the flag is up, so the inactive object is the
    // one thing left to hold the shot back.
    gun->timer = 5.0f;
    gun->Shoot();
    gun->object().setActive(false);
    advance(2.0f);
    EXPECT_EQ(count("Shot(Clone)"), 0);
}

TEST_F(PlayerBulletFiringTest, ProjectileLeavesTheMuzzleTowardTheAimPointAtBulletSpeed)
{
    // The flag has to be raised first, because `FireGun()` does nothing without it. No frame runs
    // afterwards, so the projectile is still exactly where it was spawned.
    gun->Shoot();
    gun->FireGun();
    SceneObject* shot = world.findAny("Shot(Clone)");
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(glm::distance(shot->transform().position(), muzzle), 0.0f, 1e-5f);
    // From (0, 1, 1) to (0, 1, 60) is (0, 0, 59), so the expected direction is straight along +z.
    glm::vec3 toTarget = glm::normalize(glm::vec3(0, 1, 60) - muzzle);
    EXPECT_NEAR(glm::dot(shot->transform().forward(), toTarget), 1.0f, 1e-5f);
    glm::vec3 v = shot->get<RigidBody>()->velocity();
    EXPECT_NEAR(glm::length(v), 40.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(v), toTarget), 1.0f, 1e-5f);
}

TEST_F(PlayerBulletFiringTest, AimPointOnTheMuzzleGivesNoVelocity)
{
    // The direction from muzzle to aim point is now the zero vector, and normalizing that would
    // give NaN. The exact comparison below would fail on NaN, so it also proves this case is
    // handled.
    gun->dummyTarget->transform().setPosition(muzzle);
    gun->Shoot();
    gun->FireGun();
    SceneObject* shot = world.findAny("Shot(Clone)");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->get<RigidBody>()->velocity(), glm::vec3(0.0f));
}

TEST_F(PlayerBulletFiringTest, ShotIntoTheSkyEjectsNoShell)
{
    // Nothing with a collider stands in front of the camera, so the aim ray misses. The projectile
    // still appears; only the shell depends on a hit.
    gun->Shoot();
    gun->FireGun();
    EXPECT_EQ(count("Shot(Clone)"), 1);
    EXPECT_EQ(count("Shell(Clone)"), 0);
}

TEST_F(PlayerBulletFiringTest, ShotThatHitsSomethingEjectsAShellToTheGunsRight)
{
    wallAhead();
    frame();
    // Turning the gun separates its own right from the world's: at 30 degrees it is about (0.87,
    // 0, -0.5) instead of (1, 0, 0). The shell must fly along the former while its own forward
    // stays on world +z.
    gun->object().transform().setRotation(fromEulerDegrees({0, 30, 0}));
    gun->Shoot();
    gun->FireGun();
    SceneObject* shell = world.findAny("Shell(Clone)");
    ASSERT_NE(shell, nullptr);
    EXPECT_NEAR(glm::distance(shell->transform().position(), gun->BulletSellEjectPoint->transform().position()), 0.0f,
                1e-5f);
    EXPECT_NEAR(glm::dot(shell->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-6f);

    glm::vec3 right = gun->object().transform().right();
    frames(2); // the force acts over the next physics step
    glm::vec3 v = shell->get<RigidBody>()->velocity();
    // Height is dropped so that falling does not tilt the direction being compared. The length
    // check comes before normalizing, since a shell at rest has no direction.
    glm::vec3 level{v.x, 0.0f, v.z};
    ASSERT_GT(glm::length(level), 0.1f);
    EXPECT_NEAR(glm::dot(glm::normalize(level), right), 1.0f, 1e-3f);
}

TEST_F(PlayerBulletFiringTest, EachShotRecoilsFlashesAndSounds)
{
    // The recoil state checked below is the pistol's, so the animator is told which weapon is held
    // before the shot.
    anim->setBool("Pistol", true);
    gun->Shoot();
    gun->FireGun();
    EXPECT_TRUE(anim->isInState(0, "PistolShoot"));
    EXPECT_TRUE(gun->muzzleFlash->activeSelf());
    EXPECT_TRUE(gun->isInvoking("DeActivateMuzzle"));
    EXPECT_TRUE(gun->FireSound->isPlaying());
    // The fire flag is still up, but 0.25 s is well short of the one-second interval, so no second
    // shot can schedule the call again.
    advance(0.25f);
    EXPECT_FALSE(gun->isInvoking("DeActivateMuzzle"));
}

TEST_F(PlayerBulletFiringTest, FireGunWithoutTheFireFlagDoesNothing)
{
    // Everything the recoil needs is set up except the fire flag, so staying in Idle can be put
    // down to the missing `Shoot()`.
    anim->setBool("Pistol", true);
    gun->FireGun();
    EXPECT_EQ(count("Shot(Clone)"), 0);
    EXPECT_FALSE(gun->FireSound->isPlaying());
    EXPECT_TRUE(anim->isInState(0, "Idle"));
}

TEST_F(PlayerBulletFiringTest, WithoutTemplatesOrAimPointAShotStillFlashes)
{
    // With a wall in view the shot takes the path that would eject a shell, so the null shell
    // template is really reached.
    wallAhead();
    frame();
    gun->projectile = nullptr;
    gun->BulletShell = nullptr;
    gun->dummyTarget = nullptr;
    gun->Shoot();
    gun->FireGun();
    EXPECT_TRUE(gun->muzzleFlash->activeSelf());
    EXPECT_EQ(count("Shot(Clone)"), 0);
}

// The plain gun's own shot: a ray that only shoves traffic cars.
class PlayerGunTest : public PlayerTest {
protected:
    void SetUp() override
    {
        SceneObject& cam = place("MainCamera", {0, 1, 0});
        cam.add<Camera>().isMain = true;
        gun = &place("Gun", {0, 1, 0}).add<Gun>();
        gun->muzzleFlash = hidden("muzzleFlash");
    }

    // Puts a body of mass 1000 twenty units in front of the gun and runs a frame before returning
    // it. Gravity is off, so any velocity seen later comes from the shot. The world owns the car;
    // the reference is only borrowed.
    RigidBody& target(const std::string& tag)
    {
        SceneObject& car = place("Car", {0, 1, 20});
        car.setTag(tag);
        BodySettings settings;
        settings.useGravity = false;
        settings.mass = 1000.0f;
        auto& body = car.add<RigidBody>(settings);
        car.add<Collider>(boxShape({2, 2, 4}));
        frame();
        return body;
    }

    Gun* gun = nullptr;
};

TEST_F(PlayerGunTest, ShotShovesATrafficCarAwayFromTheGun)
{
    RigidBody& car = target("TrafficCar");
    // Raised after `target()` has run its frame, so that frame cannot fire early.
    gun->fireNow = true;
    gun->FireGun();
    EXPECT_TRUE(gun->muzzleFlash->activeSelf());
    frames(2);
    EXPECT_GT(car.velocity().z, 1.0f);
    EXPECT_NEAR(car.velocity().x, 0.0f, 1e-3f);
}

TEST_F(PlayerGunTest, ShotLeavesAnythingElseAlone)
{
    RigidBody& car = target("Car1");
    gun->FireGun();
    frames(2);
    EXPECT_EQ(car.velocity(), glm::vec3(0.0f));
}

TEST_F(PlayerGunTest, FiresFromTheFrameStepAtItsRate)
{
    target("Untagged");
    gun->fireRate = 0.5f;
    gun->fireNow = true;
    // `FireGun()` is not called here, so the flash must come from the frame step. A timer that was
    // never reset would stand near 1.0 after this second; below 0.5 it must have restarted.
    advance(1.0f);
    EXPECT_TRUE(gun->muzzleFlash->activeSelf());
    EXPECT_LT(gun->timer, 0.5f);
}

} // namespace
} // namespace dt::test
