#pragma once

#include "platform/ads/ad_screen.h"

#include <glm/glm.hpp>

namespace dt {

class GunSwitch;
class MeleeAttcks;
class SceneObject;
class TouchField;

// The on-foot touch HUD, laid out for thumbs on a 1280 x 720 reference canvas
// and kept out of the top strip, where the banner is shown:
//   lower left   the joystick ("Joystick", its knob "Knob")
//   right half   the look panel ("LookPanel", a TouchField) on "LookCanvas",
//                under every other canvas
//   lower right  fire ("ShootBtn") in the punch button's place, punch
//                ("PunchBtn") and kick ("KickBtn") inside "combatBtn", aim
//                ("AimBtn"), jump ("JumpBtn"), and above them the weapon row
//                ("PistolBtn", "RifleBtn", "RpgBtn", "FistBtn")

// The reference height at the top that no interface reaches into.
inline constexpr float bannerStripHeight = ads::bannerHeight;

// The health bar in the top left corner, its right end short of the banner
// (640 wide at the top centre) at every screen shape; the fill inside it.
inline constexpr glm::vec2 healthBarCentre{-465, 260};
inline constexpr glm::vec2 healthBarSize{250, 28};
inline constexpr glm::vec2 healthFillSize{242, 20};

// The joystick on the controls canvas and the look panel, shared by every
// character, and the "CameraInputFeeder" that hands the panel's look to the
// follow camera.
TouchField& buildTouchPads(SceneObject& controls);
// The feeder's sensitivities there, dividing the follow camera's turn rates:
// a steady drag turns the view 200 degrees a second and tilts it 60.
inline constexpr float lookSensitivityX = 1.5f;
inline constexpr float lookSensitivityY = 2.0f;

// One character's buttons: "MeleeControls" on `canvas`, hidden until the
// character starts.
SceneObject& buildCharacterButtons(SceneObject& canvas, GunSwitch& weapons, MeleeAttcks& melee);

// Thumb controls keep their size on the glass, whatever the resolution:
// every button and hold button under `hud` at least thumbMillimetres across,
// the joystick at least joystickMillimetres (where the density is known).
inline constexpr float thumbMillimetres = 9.0f;
inline constexpr float joystickMillimetres = 20.0f;
void keepThumbSize(SceneObject& hud);

// The free place on the thumb arc, left of kick, for the get-in-car and
// get-on-bike buttons (one shows at a time): moves a control built on a
// full-screen HUD canvas there.
void placeVehicleButton(SceneObject& button);

} // namespace dt
