#include "player/gun_switch.h"

#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/character/third_person_camera.h"
#include "platform/input/camera.h"
#include "platform/object_refs.h"
#include "player/bullet_firing.h"

#include <array>

namespace dt {

namespace {

// The animator parameter that says which gun is held, by gun index.
constexpr std::array<const char*, GunSwitch::handGunCount> gunParameters{"Pistol", "Rifle", "Rpg"};
// Shares its index with gunParameters, so both lists must keep the same order: a true "Rifle" at
// index 1 plays "RifleShoot".
constexpr std::array<const char*, GunSwitch::handGunCount> recoilStates{"PistolShoot", "RifleShoot", "RpgShoot"};

} // namespace

void GunSwitch::bindOperations(OperationTable& t)
{
    t.add("Gun1", &GunSwitch::Gun1);
    t.add("Gun2", &GunSwitch::Gun2);
    t.add("Gun3", &GunSwitch::Gun3);
    t.add("Gun4", &GunSwitch::Gun4);
    t.add("Punching", &GunSwitch::Punching);
    t.add("GunAiming", &GunSwitch::GunAiming);
    t.add("ReleaseAim", &GunSwitch::ReleaseAim);
    t.add("ShootPressDown", &GunSwitch::ShootPressDown);
    t.add("ShootPressUp", &GunSwitch::ShootPressUp);
    t.add("GunRecoilAnim", &GunSwitch::GunRecoilAnim);
    t.add("PickUpCall", &GunSwitch::PickUpCall);
    t.add("HangUpCall", &GunSwitch::HangUpCall);
    t.add("CellPhoneOff", &GunSwitch::CellPhoneOff);
    t.add("GunSwitchOnBike", &GunSwitch::GunSwitchOnBike);
}

int GunSwitch::heldGun() const
{
    if (const Animator* anim = PlayerAnim.get())
        for (int i = 0; i < handGunCount; ++i)
            if (anim->getBool(gunParameters[i]))
                return i;
    return -1;
}

void GunSwitch::Gun1() { selectGun(0); }
void GunSwitch::Gun2() { selectGun(1); }
void GunSwitch::Gun3() { selectGun(2); }
void GunSwitch::Gun4() { selectGun(2); }

void GunSwitch::selectGun(int index)
{
    for (int i = 0; i < handGunCount && i < static_cast<int>(Guns.size()); ++i)
        setActive(Guns[i], i == index);
    setActive(combatBtn, false);
    // Fists and rides hide it; a gun in hand needs it.
    setActive(AimBtn, true);
    if (Animator* anim = PlayerAnim.get()) {
        for (int i = 0; i < handGunCount; ++i)
            anim->setBool(gunParameters[i], i == index);
        anim->setBool(param::Combat, false);
    }
}

void GunSwitch::Punching()
{
    for (int i = 0; i < handGunCount && i < static_cast<int>(Guns.size()); ++i)
        setActive(Guns[i], false);
    if (Animator* anim = PlayerAnim.get())
        for (const char* parameter : param::stances)
            anim->setBool(parameter, false);
    setActive(ShootBtn, false);
    setActive(combatBtn, true);
    setActive(PointerImg, false);
    // Only a drawn gun is aimed.
    setActive(AimBtn, false);
    applyCamera(normalView);
}

void GunSwitch::GunAiming()
{
    Animator* anim = PlayerAnim.get();
    if (!anim)
        return;
    if (!anim->getBool(param::Aiming)) {
        if (gunHeld())
            applyCamera(aimView);
        setActive(PointerImg, true);
        setActive(ShootBtn, true);
        anim->setBool(param::Aiming, true);
    } else {
        leaveAim();
    }
}

void GunSwitch::ReleaseAim()
{
    if (BulletFiring* gun = shownGun())
        gun->Stop();
    leaveAim();
}

void GunSwitch::leaveAim()
{
    if (Animator* anim = PlayerAnim.get())
        anim->setBool(param::Aiming, false);
    setActive(ShootBtn, false);
    setActive(PointerImg, false);
    applyCamera(normalView);
}

void GunSwitch::ShootPressDown()
{
    Animator* anim = PlayerAnim.get();
    if (!anim || !anim->getBool(param::Aiming))
        return;
    if (BulletFiring* gun = shownGun())
        gun->Shoot();
}

void GunSwitch::ShootPressUp()
{
    Animator* anim = PlayerAnim.get();
    if (!anim || !anim->getBool(param::Aiming))
        return;
    if (BulletFiring* gun = shownGun())
        gun->Stop();
}

void GunSwitch::GunRecoilAnim()
{
    Animator* anim = PlayerAnim.get();
    if (!anim)
        return;
    // The first true parameter wins, so at most one recoil state is started per call.
    for (int i = 0; i < handGunCount; ++i)
        if (anim->getBool(gunParameters[i])) {
            anim->play(recoilStates[i]);
            return;
        }
}

void GunSwitch::PickUpCall()
{
    if (Animator* anim = PlayerAnim.get())
        anim->setBool(param::TakingCall, true);
    setActive(CellPhone, true);
}

void GunSwitch::HangUpCall()
{
    if (Animator* anim = PlayerAnim.get())
        anim->setBool(param::TakingCall, false);
    setActive(CellPhone, false);
}

// Hides the model without touching "TakingCall"; HangUpCall changes both.
void GunSwitch::CellPhoneOff() { setActive(CellPhone, false); }

void GunSwitch::GunSwitchOnBike()
{
    if (Animator* anim = PlayerAnim.get())
        anim->setBool(param::Aiming, false);
    setActive(ShootBtn, false);
    setActive(PointerImg, false);
    setActive(combatBtn, true);
    setActive(AimBtn, false);
    applyCamera(normalView);
}

void GunSwitch::applyCamera(const CameraPreset& preset)
{
    Camera* camera = PlayerCamera.get();
    ThirdPersonCamera* follow = camera ? camera->get<ThirdPersonCamera>() : nullptr;
    // The follow component must sit on the camera's own object; without it the preset is skipped.
    if (!follow)
        return;
    follow->defaultDistance = preset.distance;
    follow->height = preset.height;
    follow->rightOffset = preset.rightOffset;
}

BulletFiring* GunSwitch::shownGun() const
{
    // Tests activity in the whole hierarchy, so a gun under a hidden parent does not count as
    // shown and gets no fire press.
    for (int i = 0; i < handGunCount && i < static_cast<int>(Guns.size()); ++i)
        if (SceneObject* gun = Guns[i].get(); gun && gun->activeInHierarchy())
            return gun->get<BulletFiring>();
    return nullptr;
}

bool GunSwitch::gunHeld() const
{
    const Animator* anim = PlayerAnim.get();
    if (!anim)
        return false;
    for (const char* parameter : gunParameters)
        if (anim->getBool(parameter))
            return true;
    return false;
}

} // namespace dt
