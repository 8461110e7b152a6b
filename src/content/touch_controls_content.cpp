#include "content/touch_controls_content.h"

#include "content/crosshair.h"
#include "content/ui_kit.h"
#include "platform/character/third_person_controller.h"
#include "platform/engine.h"
#include "platform/touch/shared_place.h"
#include "platform/touch/touch_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "player/camera_input_feeder.h"
#include "player/gun_switch.h"
#include "player/held_weapon_marks.h"
#include "player/melee_attcks.h"
#include "player/touch_field.h"

namespace dt {

namespace {

using ui::on;

const glm::vec4 padColour{1.0f, 1.0f, 1.0f, 0.18f};
const glm::vec4 knobColour{1.0f, 1.0f, 1.0f, 0.55f};
const glm::vec4 fireColour{0.9f, 0.25f, 0.2f, 1.0f};

// Where a control sits: its centre measured from a corner of the screen.
struct Place {
    glm::vec2 corner; // (0, 0) lower left, (1, 0) lower right
    glm::vec2 centre;
    glm::vec2 size;
};

// The right thumb's arc: fire and punch nearest the corner, kick and aim
// beside them, jump above, the weapon row higher up.
constexpr Place joystickPlace{{0, 0}, {200, 200}, {280, 280}};
constexpr Place attackPlace{{1, 0}, {-130, 130}, {160, 160}};
constexpr Place kickPlace{{1, 0}, {-320, 95}, {120, 120}};
constexpr Place aimPlace{{1, 0}, {-300, 255}, {120, 120}};
constexpr Place jumpPlace{{1, 0}, {-110, 320}, {120, 120}};
constexpr Place vehiclePlace{{1, 0}, {-480, 100}, {180, 72}};
constexpr glm::vec2 weaponRowStart{-70, 470};
constexpr glm::vec2 weaponSize{120, 76};
constexpr float weaponGap = 12.0f;
constexpr int lookCanvasOrder = -1;

// The whole parent, not the reference box in its middle, so corners are the screen's.
void fillParent(SceneObject& object)
{
    auto* rect = object.get<UiRect>();
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    rect->size = glm::vec2(0.0f);
    rect->offset = glm::vec2(0.0f);
}

void putAt(SceneObject& object, const Place& place)
{
    auto* rect = object.get<UiRect>();
    rect->anchorMin = rect->anchorMax = place.corner;
    rect->offset = place.centre;
    rect->size = place.size;
}

Image& round(Image& image)
{
    image.sprite = "Circle";
    return image;
}

Button& roundButton(const char* name, SceneObject& parent, const Place& place, const char* label, Binding binding)
{
    Button& b = ui::button(name, parent, {}, label, std::move(binding), place.size);
    putAt(b.object(), place);
    round(*b.object().get<Image>());
    return b;
}

SceneObject& buildJoystick(SceneObject& controls)
{
    Image& pad = round(ui::image("Joystick", controls, {}, joystickPlace.size, padColour));
    putAt(pad.object(), joystickPlace);
    Image& knob = round(ui::image("Knob", pad.object(), {0, 0}, {110, 110}, knobColour));
    knob.pointerTarget = false;
    auto& stick = pad.object().add<TouchJoystick>();
    stick.knob = knob.object();
    return pad.object();
}

// Invisible, on a canvas of its own under every other, so whatever the HUD
// shows on the right half lies over it.
TouchField& buildLookPanel(World& world)
{
    SceneObject& canvas = ui::canvas(world, "LookCanvas", nullptr, lookCanvasOrder);
    canvas.get<Canvas>()->keepsClearOfInsets = false; // the panel stops at the strip itself
    Image& panel = ui::image("LookPanel", canvas, {}, {}, {0, 0, 0, 0});
    auto* rect = panel.object().get<UiRect>();
    rect->anchorMin = {0.5f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 0.0f};
    rect->size = {0.0f, -bannerStripHeight};
    return panel.object().add<TouchField>();
}

void buildWeaponRow(SceneObject& controls, GunSwitch& weapons)
{
    // Object, label, operation, place among the marks; from the right edge leftward.
    struct WeaponButton {
        const char* name;
        const char* label;
        const char* operation;
        int mark;
    };
    const WeaponButton weaponButtons[] = {{"FistBtn", "Fists", "Punching", HeldWeaponMarks::fists},
                                          {"RpgBtn", "RPG", "Gun3", 2},
                                          {"RifleBtn", "Rifle", "Gun2", 1},
                                          {"PistolBtn", "Pistol", "Gun1", 0}};
    auto& marks = controls.add<HeldWeaponMarks>();
    marks.weapons = weapons;
    marks.heldColour = ui::buttonColour;
    glm::vec2 centre = weaponRowStart;
    for (const WeaponButton& b : weaponButtons) {
        Button& button = ui::button(b.name, controls, {}, b.label, on(weapons, b.operation), weaponSize);
        putAt(button.object(), {{1, 0}, centre, weaponSize});
        marks.buttons[b.mark] = button.object();
        centre.x -= weaponSize.x + weaponGap;
    }
}

// Fire is held, not clicked: the gun keeps shooting while the finger stays.
SceneObject& buildFireButton(SceneObject& controls, GunSwitch& weapons)
{
    SceneObject& shoot = ui::rect("ShootBtn", controls, {}, attackPlace.size);
    putAt(shoot, attackPlace);
    round(shoot.add<Image>()).colour = fireColour;
    auto& hold = shoot.add<HoldButton>();
    hold.onPress.push_back(on(weapons, "ShootPressDown"));
    hold.onRelease.push_back(on(weapons, "ShootPressUp"));
    ui::text("Label", shoot, {0, 0}, attackPlace.size, "Fire", 30).colour = {0.1f, 0.1f, 0.1f, 1.0f};
    shoot.setActive(false);
    return shoot;
}

} // namespace

TouchField& buildTouchPads(SceneObject& controls)
{
    World& world = controls.world();
    TouchField& look = buildLookPanel(world);
    buildJoystick(controls);
    auto& feeder = world.create("CameraInputFeeder", &controls).add<CameraInputFeeder>();
    feeder._touchInput = look;
    feeder._touchSpeedSensitivityX = lookSensitivityX;
    feeder._touchSpeedSensitivityY = lookSensitivityY;
    return look;
}

void placeVehicleButton(SceneObject& button)
{
    if (button.get<UiRect>())
        putAt(button, vehiclePlace);
}

SceneObject& buildCharacterButtons(SceneObject& canvas, GunSwitch& weapons, MeleeAttcks& melee)
{
    SceneObject& controls = ui::rect("MeleeControls", canvas, {0, 0}, {1280, 720});
    fillParent(controls);
    controls.setActive(false);
    buildWeaponRow(controls, weapons);
    SceneObject& aim = roundButton("AimBtn", controls, aimPlace, "Aim", on(weapons, "GunAiming")).object();
    // The player starts with fists: nothing to aim yet.
    aim.setActive(false);
    if (auto* movement = melee.object().getInParent<ThirdPersonController>(true))
        roundButton("JumpBtn", controls, jumpPlace, "Jump", on(*movement, "Jump"));

    // Punch and kick go away together when a gun is drawn.
    SceneObject& combat = ui::rect("combatBtn", controls, {0, 0}, {0, 0});
    fillParent(combat);
    SceneObject& punch =
        roundButton("PunchBtn", combat, attackPlace, "Punch", on(melee, "OnPointerClick_Fists")).object();
    roundButton("KickBtn", combat, kickPlace, "Kick", on(melee, "OnPointerClick_Kick"));
    SceneObject& shoot = buildFireButton(controls, weapons);
    // Aiming with fists shows fire too: it takes the punch button's place.
    auto& place = controls.add<SharedPlace>();
    place.taker = shoot;
    place.yielder = punch;

    SceneObject& pointer = buildCrosshair("PointerImg", controls);
    pointer.setActive(false);

    weapons.AimBtn = aim;
    weapons.ShootBtn = shoot;
    weapons.combatBtn = combat;
    weapons.PointerImg = pointer;
    melee.MeleeControls = controls;
    return controls;
}

void keepThumbSize(SceneObject& hud)
{
    if (auto* rect = hud.get<UiRect>()) {
        if (hud.get<TouchJoystick>())
            rect->minimumMillimetres = joystickMillimetres;
        else if (hud.get<Button>() || hud.get<HoldButton>())
            rect->minimumMillimetres = thumbMillimetres;
    }
    for (SceneObject* child : hud.children())
        keepThumbSize(*child);
}

} // namespace dt
