#include "autoplay/level_goals.h"

#include "enemies/death_anim_play.h"
#include "enemies/enemy_states.h"
#include "game/vocabulary.h"
#include "platform/kit/kit_fighter.h"
#include "platform/scene_object.h"
#include "platform/world.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace dt {

namespace {

// Markers in the order a level shows them; a finish comes last.
constexpr std::array<std::string_view, 5> markerNames = {"Checkpoint", "MeetingPoint", "TaskPoint", "CompletePoint",
                                                         "EndPoint"};

const char* victimTag(LevelTarget target)
{
    switch (target) {
    case LevelTarget::Gangsters:
        return tag::Enemy;
    case LevelTarget::Civilians:
        return tag::Pedestrains;
    case LevelTarget::Police:
        return tag::Police;
    case LevelTarget::TrafficCars:
        return tag::TrafficCar;
    default:
        return nullptr;
    }
}

// A victim without EnemyStates counts as standing, so it stays a goal for as long as it is active
// and found by its tag.
bool standing(const SceneObject& o)
{
    const auto* states = o.get<EnemyStates>();
    return !states || !states->isDead;
}

// Kit fighters see the player from 20 m (officers from 25) and come for
// him; nearer than this they are met before they arrive.
constexpr float districtThreatReach = 26.0f;

// Height is left out: from (0, 0, 0) to (3, 10, 4) is 5, not about 11.
float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Climbs the parent chain starting from the object itself, so the level's own root counts as
// inside.
bool inside(const SceneObject& o, const SceneObject* level)
{
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == level)
            return true;
    return false;
}

} // namespace

std::string nameOf(LevelTarget target)
{
    switch (target) {
    case LevelTarget::Gangsters:
        return "fight gangsters";
    case LevelTarget::Civilians:
        return "hunt civilians";
    case LevelTarget::Police:
        return "fight police";
    case LevelTarget::TrafficCars:
        return "wreck cars";
    case LevelTarget::Route:
        return "run the route";
    case LevelTarget::Point:
        return "reach the point";
    }
    return "";
}

std::optional<Goal> nextGoal(const World& world, LevelTarget target, const SceneObject* level, glm::vec3 from,
                             const std::vector<const SceneObject*>& visited, const SceneObject* chosen)
{
    std::optional<Goal> best;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](SceneObject* o, bool victim) {
        const glm::vec3 p = o->transform().position();
        const float lead = victim && o == chosen ? keptVictimLead : 0.0f;
        if (float d = flatDistance(from, p) - lead; d < bestDistance) {
            bestDistance = d;
            best = Goal{o, p, victim};
        }
    };
    if (const char* tag = victimTag(target))
        for (SceneObject* o : world.findAllWithTag(tag))
            if (standing(*o) && o->activeInHierarchy())
                consider(o, true);
    if (best)
        return best;
    for (std::string_view name : markerNames) {
        for (SceneObject* o : world.findAllNamed(name))
            if (o->activeInHierarchy() && (!level || inside(*o, level)) &&
                std::ranges::find(visited, o) == visited.end())
                consider(o, false);
        if (best)
            return best;
    }
    return best;
}

std::optional<Goal> nextDistrictGoal(const World& world, glm::vec3 from,
                                     const std::function<bool(const SceneObject&)>& inSight)
{
    std::optional<Goal> best;
    float bestDistance = districtThreatReach;
    for (const char* fighterTag : {tag::Enemy, tag::PoliceMan})
        for (SceneObject* o : world.findAllWithTag(fighterTag)) {
            const auto* fighter = o->get<KitFighter>();
            const glm::vec3 p = o->transform().position();
            const float d = flatDistance(from, p);
            if (fighter && !fighter->dead() && o->activeInHierarchy() && d < bestDistance && inSight(*o)) {
                bestDistance = d;
                best = Goal{o, p, true};
            }
        }
    if (best)
        return best;
    for (SceneObject* o : world.findAllWithTag(tag::Gangster))
        if (o->get<DeathAnimPlay>() && o->activeInHierarchy())
            return Goal{o, o->transform().position(), true};
    for (SceneObject* o : world.findAllWithTag(tag::CompletePoint))
        if (o->activeInHierarchy())
            return Goal{o, o->transform().position(), false};
    return std::nullopt;
}

} // namespace dt
