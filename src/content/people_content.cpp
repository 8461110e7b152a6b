#include "content/people_content.h"

#include "content/shapes.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/render/render_shape.h"
#include "platform/skeleton/body_detail.h"
#include "platform/skeleton/body_flash.h"
#include "platform/skeleton/skeleton_poser.h"

#include <array>
#include <string>

namespace dt {

namespace {

using enum Bone;

// Alpha is fixed at 1, which matters for the badge: dressBody takes an alpha above 0 to mean that
// there is one, so colouring o.badge through rgb also switches it on.
glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

// --- looks -------------------------------------------------------------------

const std::array<glm::vec4, 6> skinTones{{rgb(0.96f, 0.8f, 0.69f), rgb(0.88f, 0.68f, 0.52f), rgb(0.76f, 0.57f, 0.42f),
                                          rgb(0.6f, 0.42f, 0.3f), rgb(0.45f, 0.3f, 0.2f), rgb(0.32f, 0.21f, 0.15f)}};

// Plain clothes: none of them the gangsters' red or the police's navy.
const std::array<glm::vec4, 10> streetTops{{rgb(0.92f, 0.92f, 0.88f), rgb(0.85f, 0.78f, 0.6f), rgb(0.55f, 0.75f, 0.9f),
                                            rgb(0.95f, 0.7f, 0.75f), rgb(0.95f, 0.85f, 0.35f), rgb(0.3f, 0.65f, 0.6f),
                                            rgb(0.6f, 0.7f, 0.4f), rgb(0.95f, 0.6f, 0.3f), rgb(0.7f, 0.6f, 0.85f),
                                            rgb(0.5f, 0.5f, 0.52f)}};
const std::array<glm::vec4, 6> streetTrousers{{rgb(0.3f, 0.4f, 0.6f), rgb(0.7f, 0.62f, 0.45f), rgb(0.4f, 0.4f, 0.42f),
                                               rgb(0.45f, 0.32f, 0.22f), rgb(0.85f, 0.85f, 0.8f),
                                               rgb(0.25f, 0.3f, 0.25f)}};
// playerOutfit takes entries 0, 3 and 4 by index, so a new order here changes the hair of playable
// characters as well as the pedestrians'.
const std::array<glm::vec4, 5> hairColours{{rgb(0.1f, 0.08f, 0.06f), rgb(0.35f, 0.22f, 0.12f), rgb(0.75f, 0.6f, 0.3f),
                                            rgb(0.55f, 0.25f, 0.1f), rgb(0.7f, 0.7f, 0.7f)}};

// Wraps the number round the table, so a large hash still gives a valid index: 14 in a table of 6
// gives entry 2. The result refers into the table, so it must not outlive a temporary array.
template <class T, std::size_t N>
const T& pick(const std::array<T, N>& from, std::uint32_t n)
{
    return from[n % N];
}

// --- motions -----------------------------------------------------------------

using enum Motion;
constexpr BodyPart upper = BodyPart::UpperBody;

// The name must match the animator's spelling, since nothing here checks it. Without a body part
// the motion takes the whole figure.
MotionCue onState(const char* state, Motion motion, BodyPart part = BodyPart::Whole)
{
    return {.state = state, .motion = motion, .part = part};
}

MotionCue onFlag(const char* parameter, Motion motion, BodyPart part = BodyPart::Whole)
{
    return {.parameter = parameter, .motion = motion, .part = part};
}

// Later cues lie over earlier ones: stances, then blows and recoils, then
// what takes the whole body (a hit, death, a seat).
const std::vector<MotionCue> playerCues{
    onState("CombatIdle", FightIdle, upper),
    onState("PistolIdle", HoldPistol, upper),
    onState("PistolAim", AimPistol, upper),
    onState("RifleIdle", HoldRifle, upper),
    onState("RifleAim", AimRifle, upper),
    onState("RpgIdle", HoldRifle, upper),
    onState("RpgAim", AimRifle, upper),
    onState("Punch1", PunchRight),
    onState("Punch2", PunchLeft),
    onState("Punch3", PunchRight),
    onState("Kick1", KickRight),
    onState("Kick2", KickLeft),
    onState("Kick3", KickRight),
    onState("TalkingOnPhone", Phone, upper),
    onState("PistolShoot", ShootPistol, upper),
    onState("RifleShoot", ShootRifle, upper),
    onState("RpgShoot", ShootRifle, upper),
    onState("Hit1", Hit),
    onState("Hit2", Hit),
    onFlag("DriveCar", Drive),
    onFlag("DriveBike", Ride),
    onState("Die", Death),
};

const std::vector<MotionCue> enemyCues{
    onState("FightIdle", FightIdle),
    onState("Shooting", AimPistol, upper),
    onState("Punch", PunchRight),
    onState("Kick", KickRight),
    onState("Hit1", Hit),
    onState("Hit2", Hit),
    onState("FLANK_Y", Death),
};

const std::vector<MotionCue> riderCues{onState("Ride", Ride), onState("CycleDeath", Death)};
const std::vector<MotionCue> previewCues{onState("RifleIdle", HoldRifle, upper)};
// A real empty table, because motionCuesOf returns a reference and needs an object that outlives
// the call.
const std::vector<MotionCue> noCues{};

// --- the figure ----------------------------------------------------------------

// Where each joint sits on its parent, metres, for a person 1.8 m tall.
constexpr std::array<glm::vec3, boneCount> joints{{
    {0, 0.95f, 0}, // Hips
    {0, 0.08f, 0}, // Chest
    {0, 0.55f, 0}, // Head
    {-0.25f, 0.5f, 0}, // UpperArmLeft
    {0, -0.3f, 0}, // LowerArmLeft
    {0, -0.27f, 0}, // HandLeft
    {0.25f, 0.5f, 0}, // UpperArmRight
    {0, -0.3f, 0}, // LowerArmRight
    {0, -0.27f, 0}, // HandRight
    {-0.1f, -0.04f, 0}, // UpperLegLeft
    {0, -0.45f, 0}, // LowerLegLeft
    {0, -0.42f, 0}, // FootLeft
    {0.1f, -0.04f, 0}, // UpperLegRight
    {0, -0.45f, 0}, // LowerLegRight
    {0, -0.42f, 0}, // FootRight
}};

// Parts too small to see on a far person.
constexpr float smallPart = 0.11f;

struct Figure {
    SkeletonPoser& poser;
    BodyFlash& flash;
    BodyDetail& detail;
    std::array<SceneObject*, boneCount> bones{};

    // The first part put on a bone becomes the shape of the bone object itself and its name goes
    // unused; later parts become named children. The order of the dress calls thus decides which
    // part sits on the bone: "Face" for Head, "Torso" for Chest.
    RenderShape& part(Bone bone, const char* name, ShapeKind kind, glm::vec3 size, glm::vec3 at, glm::vec4 colour)
    {
        SceneObject& holder = *bones[indexOf(bone)];
        // The bone's own shape sits on the bone; more go on children of it.
        RenderShape& s = holder.get<RenderShape>() ? shape(name, holder, kind, size, at, colour)
                                                   : shape(holder, kind, size, colour, at);
        flash.shapes.emplace_back(s);
        // The largest side decides. The limit is inclusive, so a hand of 0.09 by 0.11 by 0.1 m is
        // a small part and, though a sphere, is not listed as round. Larger boxes, such as the
        // torso, go in neither list.
        if (glm::max(size.x, glm::max(size.y, size.z)) <= smallPart)
            detail.smallParts.emplace_back(s);
        else if (kind == ShapeKind::Sphere || kind == ShapeKind::Capsule || kind == ShapeKind::Cylinder)
            detail.roundParts.emplace_back(s);
        return s;
    }
};

void dressHead(Figure& f, const Outfit& o)
{
    f.part(Head, "Face", ShapeKind::Sphere, {0.22f, 0.26f, 0.24f}, {0, 0.15f, 0.005f}, o.skin);
    f.part(Head, "Neck", ShapeKind::Cylinder, {0.1f, 0.1f, 0.1f}, {0, 0.02f, 0}, o.skin);
    for (float side : {-1.0f, 1.0f})
        f.part(Head, "Eye", ShapeKind::Box, {0.035f, 0.03f, 0.02f}, {0.048f * side, 0.17f, 0.113f},
               rgb(0.08f, 0.08f, 0.1f))
            .castShadow = false;
    switch (o.headwear) {
    case Headwear::Bald:
        break;
    case Headwear::LongHair:
        f.part(Head, "Hair", ShapeKind::Box, {0.23f, 0.26f, 0.09f}, {0, 0.1f, -0.09f}, o.hair);
        [[fallthrough]];
    case Headwear::ShortHair:
        f.part(Head, "Hair", ShapeKind::Sphere, {0.245f, 0.18f, 0.26f}, {0, 0.23f, -0.015f}, o.hair);
        break;
    case Headwear::Cap:
        f.part(Head, "Hair", ShapeKind::Sphere, {0.235f, 0.14f, 0.25f}, {0, 0.21f, -0.02f}, o.hair);
        f.part(Head, "Cap", ShapeKind::Sphere, {0.255f, 0.16f, 0.265f}, {0, 0.255f, 0}, o.hat);
        f.part(Head, "Visor", ShapeKind::Box, {0.2f, 0.02f, 0.12f}, {0, 0.255f, 0.15f}, o.hat);
        break;
    case Headwear::PoliceCap:
        f.part(Head, "Hair", ShapeKind::Sphere, {0.235f, 0.14f, 0.25f}, {0, 0.21f, -0.02f}, o.hair);
        f.part(Head, "Cap", ShapeKind::Cylinder, {0.29f, 0.09f, 0.3f}, {0, 0.3f, 0}, o.hat);
        f.part(Head, "CapBand", ShapeKind::Cylinder, {0.255f, 0.05f, 0.265f}, {0, 0.25f, 0}, rgb(0.05f, 0.05f, 0.06f));
        f.part(Head, "Visor", ShapeKind::Box, {0.2f, 0.02f, 0.1f}, {0, 0.24f, 0.15f}, rgb(0.05f, 0.05f, 0.06f));
        f.part(Head, "CapBadge", ShapeKind::Box, {0.05f, 0.04f, 0.02f}, {0, 0.3f, 0.15f}, o.badge);
        break;
    case Headwear::Helmet:
        f.part(Head, "Helmet", ShapeKind::Sphere, {0.3f, 0.3f, 0.31f}, {0, 0.18f, 0}, o.hat);
        f.part(Head, "HelmetVisor", ShapeKind::Box, {0.22f, 0.08f, 0.04f}, {0, 0.17f, 0.14f}, rgb(0.1f, 0.12f, 0.15f));
        break;
    }
}

void dressBody(Figure& f, const Outfit& o)
{
    const float w = o.build;
    f.part(Hips, "Pelvis", ShapeKind::Box, {0.34f * w, 0.2f, 0.21f * w}, {0, 0.0f, 0}, o.trousers);
    f.part(Chest, "Torso", ShapeKind::Box, {0.4f * w, 0.52f, 0.23f * w}, {0, 0.27f, 0}, o.top);
    if (o.openJacket)
        f.part(Chest, "ShirtFront", ShapeKind::Box, {0.13f * w, 0.48f, 0.02f}, {0, 0.28f, 0.116f * w}, o.shirt);
    if (o.badge.a > 0.0f)
        f.part(Chest, "Badge", ShapeKind::Box, {0.06f, 0.07f, 0.02f}, {-0.1f * w, 0.4f, 0.118f * w}, o.badge);
    f.part(Chest, "Belt", ShapeKind::Box, {0.41f * w, 0.05f, 0.24f * w}, {0, 0.02f, 0}, rgb(0.12f, 0.1f, 0.08f));
    const glm::vec4 forearm = o.shortSleeves ? o.skin : o.top;
    for (bool left : {true, false}) {
        const Bone upperArm = left ? UpperArmLeft : UpperArmRight;
        f.part(upperArm, "UpperArm", ShapeKind::Capsule, {0.115f * w, 0.33f, 0.115f * w}, {0, -0.14f, 0}, o.top);
        f.part(left ? LowerArmLeft : LowerArmRight, "LowerArm", ShapeKind::Capsule, {0.095f * w, 0.29f, 0.095f * w},
               {0, -0.13f, 0}, forearm);
        f.part(left ? HandLeft : HandRight, "Hand", ShapeKind::Sphere, {0.09f, 0.11f, 0.1f}, {0, -0.05f, 0.01f},
               o.skin);
        f.part(left ? UpperLegLeft : UpperLegRight, "UpperLeg", ShapeKind::Capsule, {0.155f * w, 0.48f, 0.155f * w},
               {0, -0.22f, 0}, o.trousers);
        f.part(left ? LowerLegLeft : LowerLegRight, "LowerLeg", ShapeKind::Capsule, {0.125f * w, 0.45f, 0.125f * w},
               {0, -0.21f, 0}, o.trousers);
        f.part(left ? FootLeft : FootRight, "Foot", ShapeKind::Box, {0.11f, 0.08f, 0.25f}, {0, -0.03f, 0.05f}, o.shoes);
    }
}

SceneObject& grip(SceneObject& hand, const char* name)
{
    SceneObject& g = hand.world().create(name, &hand);
    g.transform().setLocalPosition({0, -0.06f, 0.02f});
    // Out of the fist: along the hand's -y.
    g.transform().setLocalEulerAngles({90, 0, 0});
    return g;
}

} // namespace

Outfit playerOutfit(int character)
{
    Outfit o;
    // Wraps any number into 0 to 4, negative ones too: -1 % 5 is -1 in C++, and adding 5 gives 4,
    // the last character. The second remainder brings sums of 5 and more back, so 5 is the first
    // character again.
    switch ((character % playableCharacterCount + playableCharacterCount) % playableCharacterCount) {
    case 0: // Jay: hoodie, jeans, a cap
        o.skin = skinTones[2];
        o.top = rgb(0.2f, 0.4f, 0.85f);
        o.trousers = rgb(0.25f, 0.3f, 0.45f);
        o.shoes = rgb(0.95f, 0.95f, 0.95f);
        o.headwear = Headwear::Cap;
        o.hat = rgb(0.95f, 0.75f, 0.1f);
        break;
    case 1: // Rico: red racing jacket over a white shirt
        o.skin = skinTones[1];
        o.top = rgb(0.85f, 0.25f, 0.15f);
        o.openJacket = true;
        o.shirt = rgb(0.95f, 0.95f, 0.95f);
        o.trousers = rgb(0.12f, 0.12f, 0.14f);
        o.hair = hairColours[0];
        break;
    case 2: // Mara: green field jacket, long auburn hair
        o.skin = skinTones[0];
        o.top = rgb(0.3f, 0.65f, 0.35f);
        o.trousers = rgb(0.35f, 0.35f, 0.38f);
        o.shoes = rgb(0.3f, 0.2f, 0.12f);
        o.headwear = Headwear::LongHair;
        o.hair = hairColours[3];
        o.build = 0.9f;
        o.height = 0.96f;
        break;
    case 3: // Vince: purple suit, shaved head
        o.skin = skinTones[4];
        o.top = rgb(0.5f, 0.28f, 0.62f);
        o.openJacket = true;
        o.shirt = rgb(0.1f, 0.1f, 0.1f);
        o.trousers = rgb(0.4f, 0.22f, 0.5f);
        o.headwear = Headwear::Bald;
        o.build = 1.12f;
        break;
    // Only 4 gets here after the wrap. Raising playableCharacterCount without adding a case would
    // give the new characters this look too.
    default: // Big Tony: black suit, white shirt, grey hair
        o.skin = skinTones[1];
        o.top = rgb(0.13f, 0.13f, 0.14f);
        o.openJacket = true;
        o.shirt = rgb(0.95f, 0.95f, 0.92f);
        o.trousers = rgb(0.13f, 0.13f, 0.14f);
        o.hair = hairColours[4];
        o.build = 1.25f;
        o.height = 1.05f;
        break;
    }
    return o;
}

Outfit gangsterOutfit(int variant)
{
    Outfit o;
    o.trousers = rgb(0.08f, 0.08f, 0.09f);
    if (variant % 2 == 0) {
        o.skin = skinTones[3];
        o.top = rgb(0.75f, 0.08f, 0.08f);
        o.shortSleeves = true;
        o.headwear = Headwear::Bald;
        o.build = 1.1f;
    } else {
        o.skin = skinTones[1];
        o.top = rgb(0.1f, 0.08f, 0.08f);
        o.openJacket = true;
        o.shirt = rgb(0.8f, 0.1f, 0.1f);
        o.headwear = Headwear::Cap;
        o.hat = rgb(0.75f, 0.08f, 0.08f);
    }
    return o;
}

Outfit policeOutfit()
{
    Outfit o;
    o.skin = skinTones[1];
    o.top = rgb(0.12f, 0.18f, 0.42f);
    o.trousers = rgb(0.08f, 0.1f, 0.22f);
    o.headwear = Headwear::PoliceCap;
    o.hat = rgb(0.1f, 0.14f, 0.35f);
    o.badge = rgb(0.95f, 0.8f, 0.2f);
    return o;
}

// The look depends on the number alone, so the same number gives the same person again. Each trait
// reads the hash at its own shift. For 1, h is 2654435761: h >> 7 is 20737779, which picks
// streetTops[9], and (h >> 27) % 6 is 19 % 6 = 1, a height of 0.94. The number 0 hashes to 0 and
// takes the first entry of each table.
Outfit pedestrianOutfit(std::uint32_t variety)
{
    // Spread neighbouring numbers far apart.
    std::uint32_t h = variety * 2654435761u;
    Outfit o;
    o.skin = pick(skinTones, h >> 3);
    o.top = pick(streetTops, h >> 7);
    o.trousers = pick(streetTrousers, h >> 11);
    // The temporary array lives until the end of this statement, long enough for the colour to be
    // copied out of it.
    o.shoes = pick(std::array{rgb(0.1f, 0.1f, 0.1f), rgb(0.4f, 0.25f, 0.15f), rgb(0.9f, 0.9f, 0.9f)}, h >> 14);
    o.hair = pick(hairColours, h >> 17);
    o.shortSleeves = (h >> 20) % 3 == 0;
    const Headwear heads[] = {Headwear::ShortHair, Headwear::LongHair, Headwear::ShortHair, Headwear::Bald,
                              Headwear::Cap};
    o.headwear = heads[(h >> 22) % 5];
    o.hat = pick(streetTops, h >> 25);
    o.height = 0.92f + 0.02f * static_cast<float>((h >> 27) % 6);
    o.build = 0.9f + 0.05f * static_cast<float>((h >> 29) % 4);
    return o;
}

// Bald leaves out both hair and hat, and the closed top leaves out the shirt. Eyes and belt have
// fixed colours in the dress functions and stay as they are.
Outfit burnedOutfit()
{
    Outfit o;
    const glm::vec4 soot = rgb(0.1f, 0.08f, 0.07f);
    o.skin = o.hair = o.top = o.trousers = o.shoes = o.hat = soot;
    o.headwear = Headwear::Bald;
    return o;
}

const std::vector<MotionCue>& motionCuesOf(PersonMotions motions)
{
    switch (motions) {
    case PersonMotions::Player:
        return playerCues;
    case PersonMotions::Enemy:
        return enemyCues;
    case PersonMotions::Rider:
        return riderCues;
    case PersonMotions::Preview:
        return previewCues;
    case PersonMotions::Walker:
    case PersonMotions::Still:
        return noCues;
    }
    return noCues;
}

LocomotionCue locomotionOf(PersonMotions motions)
{
    switch (motions) {
    case PersonMotions::Player:
        return {.parameter = param::InputMagnitude, .walkAt = 0.5f, .runAt = 1.0f};
    case PersonMotions::Enemy:
        return {.parameter = param::Speed, .walkAt = 2.0f, .runAt = 4.5f};
    case PersonMotions::Walker:
        return {.parameter = param::Walk, .walkAt = 1.0f, .runAt = 2.0f};
    default:
        return {};
    }
}

Humanoid buildHumanoid(SceneObject& parent, const HumanoidSetup& setup)
{
    World& world = parent.world();
    const Outfit& o = setup.outfit;
    SceneObject& model = world.create("Model", &parent);
    model.transform().setLocalScale(glm::vec3(o.height));
    auto& poser = model.add<SkeletonPoser>();
    auto& flash = model.add<BodyFlash>();
    Figure f{poser, flash, model.add<BodyDetail>()};
    for (std::size_t i = 0; i < boneCount; ++i) {
        Bone b = static_cast<Bone>(i);
        SceneObject* boneParent = b == Hips ? &model : f.bones[indexOf(parentOf(b))];
        SceneObject& bone = world.create(nameOf(b), boneParent);
        glm::vec3 joint = joints[i];
        // A broader body carries its shoulders and hips further out.
        if (b == UpperArmLeft || b == UpperArmRight || b == UpperLegLeft || b == UpperLegRight)
            joint.x *= o.build;
        bone.transform().setLocalPosition(joint);
        f.bones[i] = &bone;
        poser.bones[i] = bone;
    }
    dressBody(f, o);
    dressHead(f, o);

    poser.animator = setup.animator;
    poser.cues = motionCuesOf(setup.motions);
    poser.locomotion = locomotionOf(setup.motions);
    if (setup.lyingDead) {
        poser.restingMotion = Motion::Death;
        poser.restingTime = 1.0f;
    }

    Humanoid h;
    h.model = &model;
    h.poser = &poser;
    h.flash = &flash;
    h.rightGrip = &grip(*f.bones[indexOf(HandRight)], "RightGrip");
    h.leftGrip = &grip(*f.bones[indexOf(HandLeft)], "LeftGrip");
    h.head = f.bones[indexOf(Head)];
    return h;
}

std::vector<std::string> peopleTags()
{
    return {tag::Pedestrains, tag::Enemy, tag::Police, tag::PoliceMan, tag::Gangster, tag::Informer};
}

} // namespace dt
