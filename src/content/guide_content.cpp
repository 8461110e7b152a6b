#include "content/guide_content.h"

#include "content/animator_kit.h"
#include "content/people_content.h"
#include "content/shapes.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/engine.h"
#include "platform/show_while_active.h"
#include "player/follow_player.h"
#include "player/target_look_at.h"

#include <memory>

namespace dt {

namespace {

const glm::vec4 arrowColour{1.0f, 0.8f, 0.15f, 1.0f};
const glm::vec4 arrowRim{0.45f, 0.3f, 0.02f, 1.0f};
const glm::vec4 companionColour{0.25f, 0.42f, 0.28f, 1.0f};
constexpr float walkingPace = 1.4f;

// Over the head of the player the camera follows, ahead of the lens.
constexpr glm::vec3 overTheHead{0.0f, 0.55f, 2.5f};

// Two arrows in one: a broad flat one tipped up toward the lens, which reads
// while the way lies ahead or behind, and a standing fin, which reads while it
// lies to a side. Either alone would shrink to a blob or a line seen end-on.
void arrowShape(SceneObject& arrow)
{
    World& world = arrow.world();
    SceneObject& tilt = world.create("Tilt", &arrow);
    tilt.transform().setLocalEulerAngles({-50, 0, 0});
    tilt.transform().setLocalScale(glm::vec3(0.6f));
    SceneObject& fin = world.create("Fin", &arrow);
    fin.transform().setLocalEulerAngles({0, 0, 90});
    fin.transform().setLocalScale(glm::vec3(0.6f));
    for (SceneObject* plate : {&tilt, &fin}) {
        shape("Shaft", *plate, ShapeKind::Box, {0.16f, 0.05f, 0.45f}, {0, 0, -0.12f}, arrowColour).castShadow = false;
        RenderShape& head = shape("Head", *plate, ShapeKind::Box, {0.4f, 0.05f, 0.4f}, {0, 0, 0.2f}, arrowColour);
        head.castShadow = false;
        head.object().transform().setLocalEulerAngles({0, 45, 0});
        // Thinner than the head and inside it: an outline seen from either side.
        RenderShape& rim = shape("Rim", *plate, ShapeKind::Box, {0.46f, 0.03f, 0.46f}, {0, 0, 0.2f}, arrowRim);
        rim.castShadow = false;
        rim.object().transform().setLocalEulerAngles({0, 45, 0});
    }
}

// One of the player's crew: a green bomber jacket and a cap.
Outfit crewmateOutfit()
{
    Outfit o = pedestrianOutfit(3);
    o.top = companionColour;
    o.trousers = {0.18f, 0.18f, 0.2f, 1.0f};
    o.headwear = Headwear::Cap;
    o.hat = {0.12f, 0.12f, 0.12f, 1.0f};
    return o;
}

std::shared_ptr<const AnimatorController> companionController()
{
    static const auto controller = [] {
        AnimationState walk = anim::state("Walk", 1.0f, true, {anim::when("Idle", {anim::isNot(param::Walk)})});
        walk.rootMotion = {0.0f, 0.0f, walkingPace};
        AnimationState idle = anim::state("Idle", 1.0f, true, {anim::when("Walk", {anim::is(param::Walk)})});
        return anim::shared({{param::Walk, ParameterType::Bool}},
                            {anim::baseLayer({std::move(idle), std::move(walk)})});
    }();
    return controller;
}

} // namespace

SceneObject& buildParkingArrow(SceneObject& level, glm::vec3 parkingPlace, SceneObject& playerCamera)
{
    World& world = level.world();
    SceneObject& place = world.create("ParkingPlace", &level);
    place.setTag(TargetLookAt::parkingTag);
    place.transform().setPosition(parkingPlace);

    SceneObject& arrow = world.create("ParkingArrow", &playerCamera);
    arrow.transform().setLocalPosition(overTheHead);
    arrowShape(arrow);
    arrow.setActive(false);

    SceneObject& pointer = world.create("ParkingPointer", &level);
    auto& look = pointer.add<TargetLookAt>();
    look.Arrow = arrow;
    look.Target = world.create("ParkingTarget", &level);
    pointer.add<ShowWhileActive>().shown = arrow;
    return arrow;
}

SceneObject& buildCompanion(SceneObject& level, glm::vec3 at, SceneObject& followed)
{
    SceneObject& companion = level.world().create("Companion", &level);
    companion.transform().setPosition(at);
    auto& anim = companion.add<Animator>(companionController());
    buildHumanoid(companion, {crewmateOutfit(), PersonMotions::Walker, anim});
    anim.setApplyRootMotion(true);
    auto& follow = companion.add<FollowPlayer>();
    follow.Target = followed;
    follow.Anim = anim;
    return companion;
}

} // namespace dt
