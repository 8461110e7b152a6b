#include "enemy_fixture.h"

#include "enemies/enemy_bullets.h"
#include "flow/game_controller.h"
#include "platform/audio/audio_source.h"

#include <memory>
#include <vector>

namespace dt::test {
namespace {

class EnemyGunTest : public EnemyTest {
protected:
    void SetUp() override
    {
        bullet = makeTemplate("Shot", [](SceneObject& o) {
            o.setTag("EnemyBullet");
            // The mass is left at its default, and the launch speed expected further down depends
            // on it.
            BodySettings body;
            body.useGravity = false;
            o.add<RigidBody>(body);
            o.add<Collider>(sphereShape(0.05f));
            o.add<EnemyBullets>();
        });
        SceneObject& holder = world.create("Gun");
        holder.transform().setPosition({1, 1, 1});
        // A quarter turn points the gun's forward along +x, so a push along the gun cannot be
        // mistaken for one along the world's +z.
        holder.transform().setEulerAngles({0, 90, 0});
        source = &holder.add<AudioSource>(std::make_shared<const AudioClip>(AudioClip{.name = "Bang", .length = 0.3f}));
        // Switched on here so that the start-up test can see the gun switch it off.
        source->setPlayOnEnable(true);
        gun = &holder.add<EnemyGun>();
        muzzle = &world.create("Firepoint", &holder);
        muzzle->transform().setLocalPosition({0, 0, 0.5f});
        flash = &world.create("MuzzleFlash", muzzle);
        flash->setActive(false);
        gun->Firepoint = *muzzle;
        gun->Bullet = bullet;
        gun->firingParticles = *flash;
    }

    int shots() const { return liveNamed("Shot(Clone)"); }

    // Frames until the shot count grows, at most `limit`.
    int framesUntilShot(int limit)
    {
        // Only growth counts, so earlier shots do not matter. A result of 1 means the very next
        // frame fired; -1 means the limit was reached, which also fails the callers' lower bounds.
        const int before = shots();
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (shots() > before)
                return i;
        }
        return -1;
    }

    TemplateRef bullet;
    AudioSource* source = nullptr;
    EnemyGun* gun = nullptr;
    SceneObject* muzzle = nullptr;
    SceneObject* flash = nullptr;
};

TEST_F(EnemyGunTest, StartTakesTheAudioSourceQuietlyAndNotOnStart)
{
    frame();
    EXPECT_EQ(gun->aSource.get(), source);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
    EXPECT_FALSE(source->playOnEnable());
}

TEST_F(EnemyGunTest, FirstShotComesFourSecondsAfterCreation)
{
    gun->isInRange = true;
    EXPECT_FLOAT_EQ(gun->coolTime, 4.0f);
    const int first = framesUntilShot(400);
    // 4 s of 1/60 frames, give or take one frame of rounding.
    EXPECT_GE(first, 240);
    EXPECT_LE(first, 242);
    EXPECT_FLOAT_EQ(gun->coolTime, 2.0f);
    // Counting starts at the frame of the first shot, and the cooldown is now 2 s, or 120 frames.
    const int second = framesUntilShot(400);
    EXPECT_GE(second, 120);
    EXPECT_LE(second, 122);
}

TEST_F(EnemyGunTest, ShotComesTheFrameAfterTheCooldownRunsOut)
{
    // Quarter-second frames count the cooldown down to exactly 0.
    gun->isInRange = true;
    std::vector<int> shotFrames;
    for (int i = 1; i <= 30; ++i) {
        const int before = shots();
        // A quarter is exact in binary floating point, so sixteen steps take 4 s to exactly 0
        // without the rounding that 1/60 brings.
        engine.frame(0.25f);
        if (shots() > before)
            shotFrames.push_back(i);
    }
    // 16 frames reach 0, the 17th fires; then 8 more and one.
    EXPECT_EQ(shotFrames, (std::vector<int>{17, 26}));
}

TEST_F(EnemyGunTest, CooldownRunsOutOfRangeSoReturningFiresAtOnce)
{
    // Longer than the initial 4 s, so the cooldown is over before the gun is ever in range.
    advance(5.0f);
    EXPECT_EQ(shots(), 0);
    EXPECT_FALSE(gun->isCoolDown);
    gun->isInRange = true;
    EXPECT_EQ(framesUntilShot(5), 1);

    // Leaving and coming back within the cooldown does not restart it.
    gun->isInRange = false;
    advance(1.0f);
    gun->isInRange = true;
    // One of the two seconds passed while out of range, which leaves about 60 frames.
    const int next = framesUntilShot(200);
    EXPECT_GE(next, 58);
    EXPECT_LE(next, 62);
}

TEST_F(EnemyGunTest, CooldownWaitsWhileThePlayerCannotAct)
{
    // A call on the screen holds the player; the gun's first shot waits with him.
    auto& controller = world.create("GameController").add<GameController>();
    SceneObject& call = world.create("IncomingCallPanel");
    controller.IncomingCallPanel = call;
    gun->isInRange = true;
    advance(10.0f);
    EXPECT_EQ(shots(), 0);
    EXPECT_FLOAT_EQ(gun->coolTime, 4.0f);

    call.setActive(false);
    const int first = framesUntilShot(400);
    EXPECT_GE(first, 240);
    EXPECT_LE(first, 242);
}

TEST_F(EnemyGunTest, ShotStartsAtTheMuzzleUnrotatedAndIsPushedAlongTheGun)
{
    frame();
    // A direct call fires regardless of range and remaining cooldown, and sets the cooldown to 2
    // s.
    gun->FireBullet();
    SceneObject* shot = world.find("Shot(Clone)");
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(glm::distance(shot->transform().position(), muzzle->transform().position()), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(shot->transform().rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_FLOAT_EQ(gun->coolTime, 2.0f);

    advance(0.05f);
    // 2000 N over one 0.02 s step on 1 kg, along the gun's forward (+x here).
    const glm::vec3 v = shot->get<RigidBody>()->velocity();
    EXPECT_NEAR(v.x, 40.0f, 0.5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
}

TEST_F(EnemyGunTest, MissingPartsOnlySkipTheCopy)
{
    frame();
    gun->Bullet = nullptr;
    // Without a bullet the cooldown still restarts, so a gun with missing parts keeps its rhythm.
    // The second call has a bullet but neither muzzle nor flash, and must make no copy either.
    gun->FireBullet();
    EXPECT_FLOAT_EQ(gun->coolTime, 2.0f);
    gun->Bullet = bullet;
    gun->Firepoint = nullptr;
    gun->firingParticles = nullptr;
    world.call(*gun, "FireBullet");
    EXPECT_EQ(shots(), 0);
}

TEST_F(EnemyGunTest, FiresWhateverTheShootParameterSays)
{
    EnemyStates& e = character("Shooter", {0, 0, 0});
    frame();
    ASSERT_FALSE(animatorOf(e).getBool("Shoot"));
    // Skips the initial 4 s, so the only thing left that could hold the shot back is the animator
    // parameter, which is false.
    gun->coolTime = 0.0f;
    gun->isInRange = true;
    EXPECT_EQ(framesUntilShot(2), 1);
}

TEST_F(EnemyGunTest, EnemyThatReachesThePlayerEarlyWaitsForTheFirstShot)
{
    player({0, 0, 6});
    EnemyStates& e = gangster({0, 0, 0}, true);
    // The player stands 6 m away, inside this distance from the outset, so range is not what
    // delays the shot.
    e.shootingDistance = 8.0f;
    EnemyGun& own = world.create("OwnGun", &e.object()).add<EnemyGun>();
    SceneObject& point = world.create("OwnFirepoint", &own.object());
    point.transform().setLocalPosition({0, 1.3f, 0.6f});
    own.Firepoint = point;
    own.Bullet = bullet;
    e.gunE = own;
    advance(1.0f);
    EXPECT_TRUE(own.isInRange);
    EXPECT_EQ(shots(), 0);
    // The time adds up to 3.9 s, just short of the initial cooldown; the next 0.2 s passes 4 s.
    // The count runs from the gun's creation, not from the moment the player came into range.
    advance(2.9f);
    EXPECT_EQ(shots(), 0);
    advance(0.2f);
    EXPECT_EQ(shots(), 1);
}

TEST_F(EnemyGunTest, BulletMarkerHidesItselfByName)
{
    frame();
    gun->FireBullet();
    SceneObject* shot = world.find("Shot(Clone)");
    ASSERT_NE(shot, nullptr);
    auto* marker = shot->get<EnemyBullets>();
    world.call(*marker, "DelayObjectHide");
    // Hidden but not destroyed: the object stays in the world and could be activated again.
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_FALSE(shot->destroyed());
}

} // namespace
} // namespace dt::test
