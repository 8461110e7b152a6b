#include "content/gun_models.h"

#include "content/shapes.h"
#include "platform/scene_object.h"

#include <span>

namespace dt {

namespace {

enum class Finish { Gunmetal, Black, Barrel, Wood, Olive };

glm::vec4 colourOf(Finish finish)
{
    switch (finish) {
    case Finish::Gunmetal:
        return {0.24f, 0.25f, 0.28f, 1.0f};
    case Finish::Black:
        return {0.07f, 0.07f, 0.08f, 1.0f};
    case Finish::Barrel:
        return {0.46f, 0.47f, 0.5f, 1.0f};
    case Finish::Wood:
        return {0.45f, 0.26f, 0.11f, 1.0f};
    case Finish::Olive:
        return {0.3f, 0.35f, 0.2f, 1.0f};
    }
    return {1.0f, 0.0f, 1.0f, 1.0f};
}

enum class Form {
    Block,
    // A round bar along the barrel: `size` is its diameter twice, then its length.
    Tube,
    Ball,
};

struct Part {
    const char* name;
    Form form;
    glm::vec3 size;
    glm::vec3 at;
    Finish finish;
    // Degrees about the gun's x axis; more leans the top forward (a raked grip).
    float rake = 0.0f;
};

struct Model {
    std::span<const Part> parts;
    GunFrame frame;
};

// Slide over the fist, the grip through it, the finger in the guard.
constexpr Part pistol[] = {
    {"Grip", Form::Block, {0.032f, 0.12f, 0.045f}, {0, -0.005f, -0.012f}, Finish::Black, 14},
    {"Slide", Form::Block, {0.036f, 0.042f, 0.195f}, {0, 0.066f, 0.052f}, Finish::Gunmetal},
    {"Frame", Form::Block, {0.03f, 0.022f, 0.1f}, {0, 0.036f, 0.09f}, Finish::Black},
    {"Barrel", Form::Tube, {0.02f, 0.02f, 0.025f}, {0, 0.07f, 0.158f}, Finish::Barrel},
    {"TriggerGuard", Form::Block, {0.01f, 0.008f, 0.06f}, {0, -0.002f, 0.058f}, Finish::Black},
    {"GuardFront", Form::Block, {0.01f, 0.036f, 0.008f}, {0, 0.016f, 0.086f}, Finish::Black},
    {"Trigger", Form::Block, {0.006f, 0.025f, 0.008f}, {0, 0.014f, 0.046f}, Finish::Barrel, -10},
    {"FrontSight", Form::Block, {0.006f, 0.01f, 0.008f}, {0, 0.091f, 0.14f}, Finish::Black},
    {"RearSight", Form::Block, {0.03f, 0.012f, 0.01f}, {0, 0.092f, -0.035f}, Finish::Black},
};

// Boxy, the magazine up through its grip.
constexpr Part uzi[] = {
    {"Grip", Form::Block, {0.034f, 0.11f, 0.045f}, {0, -0.005f, -0.005f}, Finish::Black},
    {"Magazine", Form::Block, {0.026f, 0.09f, 0.034f}, {0, -0.1f, -0.002f}, Finish::Gunmetal},
    {"Body", Form::Block, {0.05f, 0.07f, 0.26f}, {0, 0.075f, 0.06f}, Finish::Gunmetal},
    {"Barrel", Form::Tube, {0.022f, 0.022f, 0.06f}, {0, 0.08f, 0.215f}, Finish::Barrel},
    {"TriggerGuard", Form::Block, {0.01f, 0.008f, 0.07f}, {0, 0.0f, 0.06f}, Finish::Black},
    {"Stock", Form::Block, {0.014f, 0.014f, 0.17f}, {0.032f, 0.07f, -0.14f}, Finish::Black},
    {"ButtPlate", Form::Block, {0.05f, 0.06f, 0.012f}, {0, 0.06f, -0.225f}, Finish::Black},
    {"Sight", Form::Block, {0.012f, 0.022f, 0.02f}, {0, 0.12f, 0.16f}, Finish::Black},
};

// Wooden furniture, a tube magazine under the barrel and the pump on it.
constexpr Part shotgun[] = {
    {"Stock", Form::Block, {0.045f, 0.09f, 0.3f}, {0, 0.02f, -0.2f}, Finish::Wood, -6},
    {"Wrist", Form::Block, {0.036f, 0.06f, 0.1f}, {0, 0.03f, -0.01f}, Finish::Wood},
    {"Receiver", Form::Block, {0.05f, 0.07f, 0.18f}, {0, 0.058f, 0.09f}, Finish::Black},
    {"TriggerGuard", Form::Block, {0.01f, 0.008f, 0.07f}, {0, 0.01f, 0.06f}, Finish::Black},
    {"Barrel", Form::Tube, {0.028f, 0.028f, 0.5f}, {0, 0.078f, 0.43f}, Finish::Barrel},
    {"MagazineTube", Form::Tube, {0.024f, 0.024f, 0.42f}, {0, 0.048f, 0.38f}, Finish::Gunmetal},
    {"Pump", Form::Block, {0.05f, 0.05f, 0.16f}, {0, 0.046f, 0.4f}, Finish::Wood},
    {"Bead", Form::Ball, {0.012f, 0.012f, 0.012f}, {0, 0.095f, 0.66f}, Finish::Barrel},
};

// A curved magazine, wooden stock and handguard, a gas tube over the barrel.
constexpr Part rifle[] = {
    {"Grip", Form::Block, {0.034f, 0.1f, 0.045f}, {0, -0.01f, -0.012f}, Finish::Black, 18},
    {"Stock", Form::Block, {0.042f, 0.085f, 0.26f}, {0, 0.035f, -0.2f}, Finish::Wood, -4},
    {"ButtPlate", Form::Block, {0.046f, 0.11f, 0.02f}, {0, 0.022f, -0.33f}, Finish::Black, -4},
    {"Receiver", Form::Block, {0.05f, 0.07f, 0.3f}, {0, 0.06f, 0.06f}, Finish::Gunmetal},
    {"Magazine", Form::Block, {0.03f, 0.1f, 0.06f}, {0, -0.02f, 0.11f}, Finish::Black, -12},
    {"MagazineTip", Form::Block, {0.028f, 0.07f, 0.055f}, {0, -0.09f, 0.14f}, Finish::Black, -28},
    {"TriggerGuard", Form::Block, {0.01f, 0.008f, 0.06f}, {0, 0.012f, 0.045f}, Finish::Black},
    {"Handguard", Form::Block, {0.056f, 0.056f, 0.22f}, {0, 0.052f, 0.32f}, Finish::Wood},
    {"GasTube", Form::Tube, {0.022f, 0.022f, 0.24f}, {0, 0.092f, 0.33f}, Finish::Gunmetal},
    {"Barrel", Form::Tube, {0.022f, 0.022f, 0.22f}, {0, 0.062f, 0.54f}, Finish::Barrel},
    {"FrontSight", Form::Block, {0.01f, 0.05f, 0.014f}, {0, 0.09f, 0.59f}, Finish::Black},
    {"RearSight", Form::Block, {0.03f, 0.02f, 0.04f}, {0, 0.1f, 0.19f}, Finish::Black},
};

// A long barrel, a bolt handle and a scope.
constexpr Part sniper[] = {
    {"Stock", Form::Block, {0.045f, 0.1f, 0.32f}, {0, 0.03f, -0.22f}, Finish::Wood, -4},
    {"Wrist", Form::Block, {0.036f, 0.07f, 0.1f}, {0, 0.02f, -0.01f}, Finish::Wood, 10},
    {"Receiver", Form::Block, {0.05f, 0.065f, 0.28f}, {0, 0.06f, 0.11f}, Finish::Gunmetal},
    {"Forend", Form::Block, {0.05f, 0.05f, 0.26f}, {0, 0.036f, 0.36f}, Finish::Wood},
    {"Magazine", Form::Block, {0.03f, 0.05f, 0.07f}, {0, 0.0f, 0.13f}, Finish::Black},
    {"TriggerGuard", Form::Block, {0.01f, 0.008f, 0.06f}, {0, 0.0f, 0.05f}, Finish::Black},
    {"Barrel", Form::Tube, {0.024f, 0.024f, 0.56f}, {0, 0.066f, 0.53f}, Finish::Barrel},
    {"MuzzleBrake", Form::Tube, {0.036f, 0.036f, 0.05f}, {0, 0.066f, 0.83f}, Finish::Black},
    {"Bolt", Form::Block, {0.05f, 0.012f, 0.012f}, {0.045f, 0.066f, 0.0f}, Finish::Barrel},
    {"BoltKnob", Form::Ball, {0.024f, 0.024f, 0.024f}, {0.072f, 0.062f, 0.0f}, Finish::Black},
    {"ScopeMounts", Form::Block, {0.02f, 0.04f, 0.16f}, {0, 0.105f, 0.1f}, Finish::Black},
    {"Scope", Form::Tube, {0.038f, 0.038f, 0.26f}, {0, 0.135f, 0.1f}, Finish::Black},
    {"ScopeFront", Form::Tube, {0.054f, 0.054f, 0.06f}, {0, 0.135f, 0.25f}, Finish::Black},
    {"ScopeEye", Form::Tube, {0.046f, 0.046f, 0.05f}, {0, 0.135f, -0.05f}, Finish::Black},
};

// Six barrels round a spindle before the motor, a handle on top.
constexpr Part minigun[] = {
    {"Grip", Form::Block, {0.034f, 0.1f, 0.045f}, {0, 0.0f, 0.0f}, Finish::Black},
    {"Motor", Form::Block, {0.16f, 0.16f, 0.28f}, {0, 0.11f, -0.08f}, Finish::Gunmetal},
    {"AmmoBox", Form::Block, {0.09f, 0.13f, 0.16f}, {-0.13f, 0.07f, -0.1f}, Finish::Olive},
    {"Handle", Form::Block, {0.03f, 0.03f, 0.2f}, {0, 0.225f, -0.04f}, Finish::Black},
    {"HandlePost", Form::Block, {0.025f, 0.04f, 0.025f}, {0, 0.2f, 0.05f}, Finish::Black},
    {"Spindle", Form::Tube, {0.03f, 0.03f, 0.64f}, {0, 0.11f, 0.36f}, Finish::Gunmetal},
    {"BarrelTop", Form::Tube, {0.028f, 0.028f, 0.62f}, {0, 0.16f, 0.37f}, Finish::Barrel},
    {"BarrelTopRight", Form::Tube, {0.028f, 0.028f, 0.62f}, {0.043f, 0.135f, 0.37f}, Finish::Barrel},
    {"BarrelBottomRight", Form::Tube, {0.028f, 0.028f, 0.62f}, {0.043f, 0.085f, 0.37f}, Finish::Barrel},
    {"BarrelBottom", Form::Tube, {0.028f, 0.028f, 0.62f}, {0, 0.06f, 0.37f}, Finish::Barrel},
    {"BarrelBottomLeft", Form::Tube, {0.028f, 0.028f, 0.62f}, {-0.043f, 0.085f, 0.37f}, Finish::Barrel},
    {"BarrelTopLeft", Form::Tube, {0.028f, 0.028f, 0.62f}, {-0.043f, 0.135f, 0.37f}, Finish::Barrel},
    {"RearClamp", Form::Tube, {0.14f, 0.14f, 0.03f}, {0, 0.11f, 0.22f}, Finish::Black},
    {"FrontClamp", Form::Tube, {0.14f, 0.14f, 0.03f}, {0, 0.11f, 0.62f}, Finish::Black},
};

// A tube on the shoulder: a flared back end, a heat guard, two grips under
// it and the sight on top.
constexpr Part rocketLauncher[] = {
    {"Tube", Form::Tube, {0.11f, 0.11f, 1.0f}, {0, 0.07f, 0.15f}, Finish::Olive},
    {"Flare", Form::Tube, {0.15f, 0.15f, 0.14f}, {0, 0.07f, -0.3f}, Finish::Olive},
    {"HeatGuard", Form::Tube, {0.125f, 0.125f, 0.24f}, {0, 0.07f, 0.03f}, Finish::Wood},
    {"MuzzleRing", Form::Tube, {0.13f, 0.13f, 0.05f}, {0, 0.07f, 0.63f}, Finish::Black},
    {"Grip", Form::Block, {0.034f, 0.1f, 0.045f}, {0, -0.012f, 0.0f}, Finish::Black, 10},
    {"ForeGrip", Form::Block, {0.034f, 0.09f, 0.04f}, {0, -0.005f, 0.26f}, Finish::Black, 10},
    {"Sight", Form::Block, {0.024f, 0.08f, 0.035f}, {0, 0.15f, 0.2f}, Finish::Black},
};

Model modelOf(GunModel model)
{
    switch (model) {
    case GunModel::Pistol:
        return {pistol, {{0, 0.07f, 0.17f}, {0, -0.05f, 0.02f}, {0.03f, 0.075f, 0.05f}}};
    case GunModel::Uzi:
        return {uzi, {{0, 0.08f, 0.245f}, {0, 0.02f, 0.13f}, {0.035f, 0.09f, 0.08f}}};
    case GunModel::Shotgun:
        return {shotgun, {{0, 0.078f, 0.68f}, {0, 0.0f, 0.4f}, {0.035f, 0.065f, 0.1f}}};
    case GunModel::Rifle:
        return {rifle, {{0, 0.062f, 0.65f}, {0, -0.02f, 0.34f}, {0.035f, 0.07f, 0.1f}}};
    case GunModel::Sniper:
        return {sniper, {{0, 0.066f, 0.855f}, {0, -0.01f, 0.4f}, {0.035f, 0.07f, 0.05f}}};
    case GunModel::Minigun:
        return {minigun, {{0, 0.11f, 0.68f}, {0, 0.24f, 0.0f}, {0.09f, 0.1f, -0.05f}}};
    case GunModel::RocketLauncher:
        return {rocketLauncher, {{0, 0.07f, 0.655f}, {0, -0.03f, 0.26f}, {0.06f, 0.07f, 0.1f}}};
    }
    return {};
}

void buildPart(SceneObject& gun, const Part& part)
{
    SceneObject& piece = child(part.name, gun, part.at);
    glm::vec3 turn{part.rake, 0.0f, 0.0f};
    glm::vec3 size = part.size;
    ShapeKind kind = ShapeKind::Box;
    if (part.form == Form::Tube) {
        // A cylinder stands along its y; turned, it lies along the barrel.
        turn.x += 90.0f;
        size = {part.size.x, part.size.z, part.size.y};
        kind = ShapeKind::Cylinder;
    } else if (part.form == Form::Ball) {
        kind = ShapeKind::Sphere;
    }
    piece.transform().setLocalEulerAngles(turn);
    RenderShape& look = shape(piece, kind, size, colourOf(part.finish));
    // Blots at the feet for a gun's trigger and sights would be noise.
    look.castShadow = part.size.x * part.size.y * part.size.z > 1e-4f;
}

} // namespace

GunFrame buildGunModel(SceneObject& gun, GunModel model)
{
    const Model m = modelOf(model);
    for (const Part& part : m.parts)
        buildPart(gun, part);
    return m.frame;
}

GunFrame gunFrame(GunModel model) { return modelOf(model).frame; }

} // namespace dt
