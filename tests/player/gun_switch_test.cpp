#include "player_fixture.h"

#include "platform/character/third_person_camera.h"
#include "platform/input/camera.h"
#include "player/bullet_firing.h"
#include "player/gun_switch.h"

#include <array>
#include <functional>

namespace dt::test {
namespace {

class PlayerGunSwitchTest : public PlayerTest {
protected:
    void SetUp() override
    {
        SceneObject& player = place("Player");
        anim = &animator(player);
        weapons = &player.add<GunSwitch>();
        weapons->PlayerAnim = *anim;
        SceneObject& cameraObject = place("PlayerCamera");
        weapons->PlayerCamera = cameraObject.add<Camera>();
        follow = &cameraObject.add<ThirdPersonCamera>();
        // The order matters: guns and weapons->Guns are filled together, so index 0 is the pistol,
        // 1 the rifle and 2 the launcher in both, and the expected values below use the same
        // order.
        for (const char* name : {"Pistol", "Rifle", "RocketLauncher"}) {
            SceneObject& gun = hidden(name, &player);
            guns.push_back(&gun.add<BulletFiring>());
            weapons->Guns.emplace_back(gun);
        }
        pointer = &hidden("PointerImg");
        shootBtn = &hidden("ShootBtn");
        // These two buttons start visible and the other interface objects start hidden, so that a
        // test can see GunSwitch change them.
        combatBtn = &place("combatBtn");
        aimBtn = &place("AimBtn");
        phone = &hidden("CellPhone");
        weapons->PointerImg = *pointer;
        weapons->ShootBtn = *shootBtn;
        weapons->combatBtn = *combatBtn;
        weapons->AimBtn = *aimBtn;
        weapons->CellPhone = *phone;
        // Runs after the wiring so that the components start with their references in place.
        frame();
    }

    std::vector<bool> shownGuns() const
    {
        std::vector<bool> out;
        for (const BulletFiring* gun : guns)
            out.push_back(gun->object().activeSelf());
        return out;
    }
    // Same order as shownGuns(), though the launcher's flag is called Rpg while its object is
    // RocketLauncher.
    std::array<bool, 3> gunParameters() const
    {
        return {anim->getBool("Pistol"), anim->getBool("Rifle"), anim->getBool("Rpg")};
    }
    void expectPreset(const GunSwitch::CameraPreset& preset) const
    {
        EXPECT_FLOAT_EQ(follow->defaultDistance, preset.distance);
        EXPECT_FLOAT_EQ(follow->height, preset.height);
        EXPECT_FLOAT_EQ(follow->rightOffset, preset.rightOffset);
    }

    Animator* anim = nullptr;
    GunSwitch* weapons = nullptr;
    ThirdPersonCamera* follow = nullptr;
    std::vector<BulletFiring*> guns;
    SceneObject* pointer = nullptr;
    SceneObject* shootBtn = nullptr;
    SceneObject* combatBtn = nullptr;
    SceneObject* aimBtn = nullptr;
    SceneObject* phone = nullptr;
};

// One selection operation, called by name, with the expected gun visibility and animator flags by
// gun index. The label becomes part of the test name, so it must be unique and hold only letters
// and digits.
struct SelectCase {
    const char* label;
    const char* operation;
    std::vector<bool> shown;
    std::array<bool, 3> parameters;
};

const SelectCase selectCases[] = {
    {"Gun1ShowsThePistol", "Gun1", {true, false, false}, {true, false, false}},
    {"Gun2ShowsTheRifle", "Gun2", {false, true, false}, {false, true, false}},
    {"Gun3ShowsTheRocketLauncher", "Gun3", {false, false, true}, {false, false, true}},
    {"Gun4IsExactlyGun3", "Gun4", {false, false, true}, {false, false, true}},
};

class PlayerGunSwitchSelectTest : public PlayerGunSwitchTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(PlayerGunSwitchSelectTest, ShowsOneGunSetsItsParameterAndLeavesTheFightingStance)
{
    const SelectCase& c = GetParam();
    // Raised by hand so that the check below proves the selection clears it.
    anim->setBool("Combat", true);
    world.call(*weapons, "Gun2"); // some other gun first: selection must rewrite all three
    world.call(*weapons, c.operation);

    EXPECT_EQ(shownGuns(), c.shown);
    EXPECT_EQ(gunParameters(), c.parameters);
    EXPECT_FALSE(anim->getBool("Combat"));
    EXPECT_FALSE(combatBtn->activeSelf());
}

// Changing guns in mid-aim must swap the gun and nothing else. A gun is selected before aiming
// because aiming with fists would leave the camera alone, and the aimView check would then fail.
TEST_P(PlayerGunSwitchSelectTest, KeepsAimCrosshairFireButtonAndCamera)
{
    const SelectCase& c = GetParam();
    weapons->Gun1();
    weapons->GunAiming();
    world.call(*weapons, c.operation);

    EXPECT_TRUE(anim->getBool("Aiming"));
    EXPECT_TRUE(pointer->activeSelf());
    EXPECT_TRUE(shootBtn->activeSelf());
    expectPreset(GunSwitch::aimView);
}

INSTANTIATE_TEST_SUITE_P(PlayerGunSwitch, PlayerGunSwitchSelectTest, ::testing::ValuesIn(selectCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerGunSwitchTest, AimingWithAGunUsesTheAimPresetAndShowsCrosshairAndFireButton)
{
    weapons->Gun1();
    weapons->GunAiming();
    EXPECT_TRUE(anim->getBool("Aiming"));
    EXPECT_TRUE(pointer->activeSelf());
    EXPECT_TRUE(shootBtn->activeSelf());
    expectPreset(GunSwitch::aimView);

    // GunAiming is a toggle, so the second call has to undo each effect of the first, camera
    // included.
    weapons->GunAiming();
    EXPECT_FALSE(anim->getBool("Aiming"));
    EXPECT_FALSE(pointer->activeSelf());
    EXPECT_FALSE(shootBtn->activeSelf());
    expectPreset(GunSwitch::normalView);
}

TEST_F(PlayerGunSwitchTest, AimingWithFistsKeepsTheNormalCameraAndFireDoesNothing)
{
    follow->defaultDistance = 9.0f; // any value the aim preset would overwrite
    weapons->GunAiming();
    EXPECT_TRUE(anim->getBool("Aiming"));
    EXPECT_TRUE(pointer->activeSelf());
    EXPECT_TRUE(shootBtn->activeSelf());
    EXPECT_FLOAT_EQ(follow->defaultDistance, 9.0f);

    // Aim is on but no gun is shown, so the press finds nothing to fire.
    weapons->ShootPressDown();
    for (const BulletFiring* gun : guns)
        EXPECT_FALSE(gun->fireNow);
}

// The first press has a gun but no aim and is ignored. With aim on, the press reaches the shown
// rifle alone, and the release clears its flag again.
TEST_F(PlayerGunSwitchTest, FirePressNeedsAim)
{
    weapons->Gun2();
    weapons->ShootPressDown();
    EXPECT_FALSE(guns[1]->fireNow);

    weapons->GunAiming();
    weapons->ShootPressDown();
    EXPECT_TRUE(guns[1]->fireNow);
    EXPECT_FALSE(guns[0]->fireNow);
    EXPECT_FALSE(guns[2]->fireNow);
    weapons->ShootPressUp();
    EXPECT_FALSE(guns[1]->fireNow);
}

// The release is tied to aim just as the press is: once the second GunAiming call has ended aim,
// ShootPressUp changes nothing and fireNow keeps the value the press gave it.
TEST_F(PlayerGunSwitchTest, ReleasingWhileNotAimingLeavesTheGunFiring)
{
    weapons->Gun1();
    weapons->GunAiming();
    weapons->ShootPressDown();
    weapons->GunAiming(); // leaves aim with the button still held
    weapons->ShootPressUp();
    EXPECT_TRUE(guns[0]->fireNow);
}

TEST_F(PlayerGunSwitchTest, ReleaseAimStopsTheGunAndBringsTheNormalViewBackKeepingTheGunDrawn)
{
    weapons->Gun2();
    weapons->GunAiming();
    weapons->ShootPressDown();
    weapons->ReleaseAim();
    EXPECT_FALSE(guns[1]->fireNow) << "a finger lifted while no longer aiming would leave it firing";
    EXPECT_FALSE(anim->getBool("Aiming"));
    EXPECT_FALSE(pointer->activeSelf());
    EXPECT_FALSE(shootBtn->activeSelf());
    expectPreset(GunSwitch::normalView);
    EXPECT_EQ(shownGuns(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(aimBtn->activeSelf()) << "and it can be aimed again";
    weapons->GunAiming();
    EXPECT_TRUE(anim->getBool("Aiming")) << "the aim button's next press aims";
}

TEST_F(PlayerGunSwitchTest, FirePressGoesToTheFirstShownGun)
{
    weapons->GunAiming();
    // Activates two guns directly, which a selection would not do, to show that the search goes by
    // index and stops at the first visible gun: 0 is hidden, 1 fires, 2 is left out.
    guns[1]->object().setActive(true);
    guns[2]->object().setActive(true);
    weapons->ShootPressDown();
    EXPECT_EQ((std::vector<bool>{guns[0]->fireNow, guns[1]->fireNow, guns[2]->fireNow}),
              (std::vector<bool>{false, true, false}));
}

TEST_F(PlayerGunSwitchTest, PunchingWhileAimingPutsEverythingAway)
{
    weapons->Gun3();
    weapons->GunAiming();
    anim->setBool("Combat", true);
    weapons->Punching();

    EXPECT_EQ(shownGuns(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(gunParameters(), (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(anim->getBool("Aiming"));
    EXPECT_FALSE(anim->getBool("Combat"));
    EXPECT_FALSE(shootBtn->activeSelf());
    EXPECT_FALSE(pointer->activeSelf());
    EXPECT_TRUE(combatBtn->activeSelf());
    EXPECT_FALSE(aimBtn->activeSelf()) << "fists have nothing to aim";
    expectPreset(GunSwitch::normalView);
}

// A fourth entry in Guns stays visible although both calls hide guns, so the list may be longer
// than three without the extra objects being affected.
TEST_F(PlayerGunSwitchTest, OnlyTheFirstThreeGunsAreEverTouched)
{
    SceneObject& spare = place("SpareGun");
    weapons->Guns.emplace_back(spare);
    weapons->Gun1();
    weapons->Punching();
    EXPECT_TRUE(spare.activeSelf());
}

// Animator flags by gun index and the state that recoil should enter. The flags are set directly,
// so a row can combine guns that a selection would keep apart.
struct RecoilCase {
    const char* label;
    std::array<bool, 3> parameters;
    const char* state;
};

// The order of testing is pistol, rifle, Rpg. With pistol and rifle both set, for instance,
// PistolShoot plays. With none set the animator stays in Idle.
const RecoilCase recoilCases[] = {
    {"Pistol", {true, false, false}, "PistolShoot"},
    {"Rifle", {false, true, false}, "RifleShoot"},
    {"Rpg", {false, false, true}, "RpgShoot"},
    {"PistolWinsOverRifle", {true, true, false}, "PistolShoot"},
    {"RifleWinsOverRpg", {false, true, true}, "RifleShoot"},
    {"FistsPlayNothing", {false, false, false}, "Idle"},
};

class PlayerGunSwitchRecoilTest : public PlayerGunSwitchTest, public ::testing::WithParamInterface<RecoilCase> {};

TEST_P(PlayerGunSwitchRecoilTest, PlaysTheStateOfTheFirstHeldGun)
{
    const RecoilCase& c = GetParam();
    anim->setBool("Pistol", c.parameters[0]);
    anim->setBool("Rifle", c.parameters[1]);
    anim->setBool("Rpg", c.parameters[2]);
    weapons->GunRecoilAnim();
    EXPECT_TRUE(anim->isInState(0, c.state)) << anim->currentState(0).name;
}

INSTANTIATE_TEST_SUITE_P(PlayerGunSwitch, PlayerGunSwitchRecoilTest, ::testing::ValuesIn(recoilCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerGunSwitchTest, PhoneComesToTheEarAndGoesAway)
{
    weapons->PickUpCall();
    EXPECT_TRUE(anim->getBool("TakingCall"));
    EXPECT_TRUE(phone->activeSelf());

    // CellPhoneOff hides the object but leaves TakingCall set, whereas HangUpCall ends both. The
    // second PickUpCall shows the phone again so that HangUpCall has something to hide.
    weapons->CellPhoneOff();
    EXPECT_FALSE(phone->activeSelf());
    EXPECT_TRUE(anim->getBool("TakingCall"));

    weapons->PickUpCall();
    weapons->HangUpCall();
    EXPECT_FALSE(anim->getBool("TakingCall"));
    EXPECT_FALSE(phone->activeSelf());
}

TEST_F(PlayerGunSwitchTest, MountingABikeLeavesAimAndHidesTheAimButton)
{
    weapons->Gun2();
    weapons->GunAiming();
    // Hidden explicitly so that its return after GunSwitchOnBike is a change the test can see.
    combatBtn->setActive(false);
    weapons->GunSwitchOnBike();

    EXPECT_FALSE(anim->getBool("Aiming"));
    EXPECT_TRUE(anim->getBool("Rifle")); // the vehicle part clears the gun itself
    EXPECT_FALSE(shootBtn->activeSelf());
    EXPECT_FALSE(pointer->activeSelf());
    EXPECT_TRUE(combatBtn->activeSelf());
    EXPECT_FALSE(aimBtn->activeSelf());
    expectPreset(GunSwitch::normalView);
}

// Without it a touch player could never aim or fire again after a ride.
TEST_F(PlayerGunSwitchTest, DrawingAGunAfterARideBringsTheAimButtonBack)
{
    weapons->GunSwitchOnBike();
    ASSERT_FALSE(aimBtn->activeSelf());
    weapons->Punching();
    EXPECT_FALSE(aimBtn->activeSelf()) << "fists need no aim";
    weapons->Gun3();
    EXPECT_TRUE(aimBtn->activeSelf());
    weapons->GunAiming();
    EXPECT_TRUE(shootBtn->activeSelf());
}

TEST_F(PlayerGunSwitchTest, EveryOperationWithoutReferencesDoesNothing)
{
    GunSwitch& bare = place("Bare").add<GunSwitch>();
    // Two empty entries cover both a list shorter than three guns and references that point to
    // nothing. The remaining references are not assigned at all.
    bare.Guns = {Ref<SceneObject>{}, Ref<SceneObject>{}};
    frame();
    for (const char* op : {"Gun1", "Gun2", "Gun3", "Gun4", "Punching", "GunAiming", "ShootPressDown", "ShootPressUp",
                           "GunRecoilAnim", "PickUpCall", "HangUpCall", "CellPhoneOff", "GunSwitchOnBike"})
        EXPECT_TRUE(world.call(bare, op)) << op;
}

} // namespace
} // namespace dt::test
