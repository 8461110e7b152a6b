#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

namespace dt {

class Animator;
class BulletFiring;
class Camera;

// What the player holds: fists, one of three guns or the phone. Turns the
// weapon, aim and fire buttons into animator parameters, shown gun models,
// shown controls and follow-camera presets. A fire press goes to the shown gun.
class GunSwitch : public Component {
public:
    static void bindOperations(OperationTable& t);

    // Follow-camera presets: distance, pivot height, right offset.
    struct CameraPreset {
        float distance;
        float height;
        float rightOffset;
    };
    static constexpr CameraPreset normalView{2.5f, 1.4f, 0.0f};
    static constexpr CameraPreset aimView{1.2f, 1.6f, 0.6f};
    // Guns 0 pistol, 1 rifle, 2 rocket launcher; later entries are never touched.
    static constexpr int handGunCount = 3;

    Ref<Animator> PlayerAnim;
    // Carries the follow camera whose presets are rewritten here.
    Ref<Camera> PlayerCamera;
    // Held, not used.
    Ref<Camera> SniperCamera;
    std::vector<Ref<SceneObject>> Guns;
    Ref<SceneObject> PointerImg;
    Ref<SceneObject> ShootBtn;
    Ref<SceneObject> combatBtn;
    Ref<SceneObject> AimBtn;
    Ref<SceneObject> CellPhone;

    // The gun in his hands (0 to 2) by the animator, or -1 with none.
    int heldGun() const;

    void Gun1();
    void Gun2();
    void Gun3();
    // Exactly Gun3.
    void Gun4();
    void Punching();
    void GunAiming();
    // Out of the aim, as a fresh level starts: the gun stops firing, the
    // normal view comes back, the crosshair and fire button go.
    void ReleaseAim();
    void ShootPressDown();
    void ShootPressUp();
    void GunRecoilAnim();
    void PickUpCall();
    void HangUpCall();
    void CellPhoneOff();
    void GunSwitchOnBike();

private:
    void selectGun(int index);
    void leaveAim();
    void applyCamera(const CameraPreset& preset);
    // The first of guns 0..2 that is active in the scene.
    BulletFiring* shownGun() const;
    bool gunHeld() const;
};

} // namespace dt
