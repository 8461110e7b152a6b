#include "autoplay/autopilot.h"

#include "content/city_blocks.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/scene_object.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

#include <fmt/format.h>

#include <initializer_list>

namespace dt {

namespace {

// A tap is a finger down one frame and up the next; a little pause after
// each lets the interface answer before the next one.
constexpr long framesBetweenTaps = 18;
// Near enough to land a punch; the character stops short of bumping into them.
constexpr float punchReach = 1.3f;
constexpr long framesBetweenPunches = 36;
// Standing this near a marker counts as having been there.
constexpr float markerReach = 1.0f;
// Less than this in a second while on the way is being stuck.
constexpr long framesPerProgressCheck = 60;
constexpr float stuckDistance = 0.5f;
constexpr long framesOfSidestep = 45;

// The middle blocks of the city have no buildings.
constexpr float openMiddle = 66.0f;

glm::vec3 level(glm::vec3 v) { return glm::vec3(v.x, 0.0f, v.z); }

SceneObject* activeObject(const World& world, const char* name)
{
    SceneObject* o = world.findAny(name);
    return o && o->activeInHierarchy() ? o : nullptr;
}

} // namespace

Autopilot::Autopilot(Engine& engine, int levelIndex)
    : engine_(engine), level_(levelIndex), target_(levelTarget(levelIndex)), route_(cityRoads(), openMiddle)
{
}

Autopilot::~Autopilot()
{
    walk({0.0f, 0.0f});
    if (fingerDown_)
        engine_.input().endTouch(tapFinger);
}

std::optional<LevelResult> Autopilot::result() const
{
    const World& world = engine_.world();
    if (activeObject(world, "CompletePanel") || activeObject(world, "Gameendpanel"))
        return LevelResult::Won;
    if (activeObject(world, "FailPanel"))
        return LevelResult::Failed;
    return std::nullopt;
}

void Autopilot::step()
{
    ++frame_;
    if (fingerDown_) {
        engine_.input().endTouch(tapFinger);
        fingerDown_ = false;
    }
    if (answerPanels())
        return;
    if (SceneObject* player = engine_.world().findWithTag("Player"))
        play(*player);
}

// The call, the briefing and the objective stand between the player and the level.
bool Autopilot::answerPanels()
{
    for (const char* name : {"IncomingCallPanel/Accept", "ContinueBtn", "objectivePanel/Cross"}) {
        if (activeObject(engine_.world(), name)) {
            walk({0.0f, 0.0f});
            tap(name, framesBetweenTaps);
            return true;
        }
    }
    return false;
}

void Autopilot::play(SceneObject& player)
{
    const glm::vec3 here = player.transform().position();
    const SceneObject* root = engine_.world().findAny(fmt::format("Levels/Level{}", level_));
    auto goal = nextGoal(engine_.world(), target_, root, here, visited_);
    if (!goal) {
        walk({0.0f, 0.0f});
        return;
    }
    const glm::vec3 way = level(goal->position - here);
    const float distance = glm::length(way);
    const glm::vec2 waypoint = route_.nextWaypoint({here.x, here.z}, {goal->position.x, goal->position.z});
    const glm::vec3 heading = glm::vec3(waypoint.x, 0.0f, waypoint.y) - level(here);
    const float headingLength = glm::length(heading);
    glm::vec3 forward{0, 0, 1};
    if (const Camera* camera = Camera::main())
        if (glm::vec3 f = level(camera->object().transform().forward()); glm::length(f) > 1e-4f)
            forward = glm::normalize(f);
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    glm::vec2 stick{0.0f};
    if (headingLength > 1e-3f)
        stick = glm::vec2(glm::dot(heading, right), glm::dot(heading, forward)) / headingLength;
    if (!goal->victim && distance < markerReach)
        visited_.push_back(goal->object);
    if (frame_ % framesPerProgressCheck == 0) {
        if (glm::distance(here, lastPlace_) < stuckDistance && distance > punchReach) {
            sidestepUntil_ = frame_ + framesOfSidestep;
            ++sidesteps_;
        }
        lastPlace_ = here;
    }
    if (frame_ < sidestepUntil_)
        stick = sidesteps_ % 2 ? glm::vec2(stick.y, -stick.x) : glm::vec2(-stick.y, stick.x);
    if (goal->victim && distance < punchReach) {
        // Only enough push to keep facing them.
        walk(stick * 0.05f);
        tap("PunchBtn", framesBetweenPunches);
        return;
    }
    walk(stick);
}

void Autopilot::walk(glm::vec2 stick)
{
    engine_.input().setAxis("Horizontal", stick.x);
    engine_.input().setAxis("Vertical", stick.y);
}

// Down on the middle of the button as a finger would be, up on the next frame.
void Autopilot::tap(const char* buttonName, long pause)
{
    if (frame_ < quietUntil_ || fingerDown_)
        return;
    SceneObject* button = activeObject(engine_.world(), buttonName);
    if (!button)
        return;
    engine_.input().beginTouch(tapFinger, layoutRectOf(*button).center());
    fingerDown_ = true;
    quietUntil_ = frame_ + pause;
}

} // namespace dt
