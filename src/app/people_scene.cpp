#include "app/people_scene.h"

#include "content/enemy_content.h"
#include "content/people_content.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/render/render_environment.h"
#include "platform/render/render_shape.h"

#include <iterator>
#include <memory>
#include <vector>

namespace dt {

namespace {

// Each of the first people keeps repeating one of the player's motions.
constexpr const char* shownStates[] = {"Punch1", "Kick2", "PistolAim", "RifleAim", "TalkingOnPhone", "CombatIdle"};

// Gives one layer a looping state of 1.2 seconds per shown name and sets no transitions, so a
// figure stays in the state it was told to play.
std::shared_ptr<const AnimatorController> repeatingController()
{
    AnimatorController c;
    AnimatorLayer base{.name = "Base"};
    for (const char* state : shownStates)
        base.states.push_back({.name = state, .clipLength = 1.2f, .loop = true});
    c.layers.push_back(std::move(base));
    return std::make_shared<const AnimatorController>(std::move(c));
}

} // namespace

void buildPeopleScene(World& world)
{
    SceneObject& root = world.create("People");
    root.add<RenderEnvironment>();
    auto& floor = world.create("Floor", &root).add<RenderShape>();
    floor.shape = ShapeKind::Plane;
    floor.size = {60, 0, 30};
    floor.colour = {0.45f, 0.45f, 0.47f, 1.0f};
    floor.castShadow = false;

    std::vector<Outfit> crowd;
    for (int c = 0; c < playableCharacterCount; ++c)
        crowd.push_back(playerOutfit(c));
    crowd.push_back(gangsterOutfit(0));
    crowd.push_back(gangsterOutfit(1));
    crowd.push_back(policeOutfit());
    for (std::uint32_t p = 0; p < 6; ++p)
        crowd.push_back(pedestrianOutfit(p));
    const auto controller = repeatingController();
    const float spacing = 1.1f;
    const float first = -spacing * static_cast<float>(crowd.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        SceneObject& spot = world.create("Person", &root);
        spot.transform().setPosition({first + spacing * static_cast<float>(i), 0, 0});
        spot.transform().setEulerAngles({0, 180, 0});
        if (i >= std::size(shownStates)) {
            buildHumanoid(spot, {.outfit = crowd[i]});
            continue;
        }
        auto& animator = spot.add<Animator>(controller);
        animator.play(shownStates[i], 0);
        Humanoid figure = buildHumanoid(spot, {crowd[i], PersonMotions::Player, animator});
        auto& gun = world.create("Gun", figure.rightGrip).add<RenderShape>();
        gun.size = {0.05f, 0.1f, i == 3 ? 0.7f : 0.22f};
        gun.centre = {0, 0, gun.size.z / 2};
        gun.colour = {0.1f, 0.1f, 0.1f, 1.0f};
        gun.object().setActive(i == 2 || i == 3);
    }

    // The street fight's cyclist on his bicycle, side on, in front of the row.
    static const EnemyTemplates enemies = makeEnemyTemplates();
    SceneObject& end = world.create("CyclistEndPoint", &root);
    buildCyclistGangster(enemies, end, Pose{{-2.0f, 0, -3.5f}, fromEulerDegrees({0, 90, 0})}, &root);

    SceneObject& eye = world.create("Main Camera", &root);
    eye.add<Camera>().isMain = true;
    eye.transform().setPosition({0, 1.6f, -9.5f});
    eye.transform().lookAt({0, 1.0f, 0});
}

} // namespace dt
