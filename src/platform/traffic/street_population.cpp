#include "platform/traffic/street_population.h"

#include "platform/engine.h"
#include "platform/missing_reference.h"
#include "platform/traffic/street_random.h"

#include <algorithm>

namespace dt {

namespace {

constexpr int placeTries = 24;
// Tries spent looking ahead of the player before any side will do.
constexpr int aheadTries = 12;
// New agents per check once the streets are filled, to spread the cost.
constexpr int placementsPerCheck = 6;

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

} // namespace

void StreetPopulation::bindOperations(OperationTable& t)
{
    t.add("Vacate", &StreetPopulation::Vacate);
    t.add("KeepStartClear", &StreetPopulation::KeepStartClear);
}

// With `count` at zero keepUp places nobody, and with an empty pool it makes no copies. Agents
// that are no longer cruising are left where they are.
void StreetPopulation::Vacate()
{
    count = 0;
    poolSize_ = 0;
    for (const auto& a : agents_)
        if (StreetAgent* agent = a.get(); agent && agent->cruising())
            agent->object().setActive(false);
}

void StreetPopulation::KeepStartClear()
{
    if (keepClearFor <= 0.0f)
        return;
    sinceStart_ = 0.0f;
    reopened_ = false;
    for (const auto& a : agents_)
        if (StreetAgent* agent = a.get())
            agent->keepOutOf(closedAreas());
    // A level begins behind the loading cover, so what stands in the start or
    // is bound into it can go elsewhere now, before the player sees it.
    clearingUnseen_ = true;
    keepUp(false);
    clearingUnseen_ = false;
}

// Looks the player up again once the remembered object is gone, inactive or no longer tagged. When
// there is none, callers fall back to this object's own position.
SceneObject* StreetPopulation::findPlayer()
{
    SceneObject* p = player_.get();
    if (!p || !p->activeInHierarchy() || !p->compareTag("Player")) {
        p = world().findWithTag("Player");
        player_ = p;
    }
    return p;
}

void StreetPopulation::onStart() { keepUp(true); }

void StreetPopulation::onFrame()
{
    sinceStart_ += gameClock().deltaTime();
    untilCheck_ -= gameClock().deltaTime();
    if (untilCheck_ > 0.0f)
        return;
    untilCheck_ = checkInterval;
    keepUp(false);
}

// Uses the player found by the last check and does not search for a new one.
int StreetPopulation::aroundPlayer() const
{
    const SceneObject* p = player_.get();
    const glm::vec3 centre = p ? p->transform().position() : transform().position();
    int n = 0;
    for (const auto& a : agents_)
        if (const StreetAgent* agent = a.get(); agent && agent->object().activeInHierarchy() && agent->cruising() &&
                                                flatDistance(agent->transform().position(), centre) <= radius)
            ++n;
    return n;
}

void StreetPopulation::keepUp(bool firstFill)
{
    if (!graph || graph->empty())
        return;
    const SceneObject* p = findPlayer();
    const glm::vec3 centre = p ? p->transform().position() : transform().position();
    glm::vec3 ahead = p ? p->transform().forward() : glm::vec3(0.0f);
    if (flatDistance(centre, lastPlayerPosition_) > 0.5f)
        ahead = centre - lastPlayerPosition_;
    ahead.y = 0.0f;
    lastPlayerPosition_ = centre;

    std::erase_if(agents_, [](const Ref<StreetAgent>& a) { return !a; });
    if (!startKeptClear())
        reopenKeptClear();
    int inRange = 0;
    std::vector<StreetAgent*> free;
    // Beyond the counted radius but not yet far: moved on too if need be, farthest first.
    std::vector<std::pair<float, StreetAgent*>> outside;
    for (const auto& a : agents_) {
        StreetAgent* agent = a.get();
        const bool shown = agent->object().activeSelf();
        const float d = flatDistance(agent->transform().position(), centre);
        const bool outOfSight = d > hiddenDistance;
        const bool stuckOutOfSight = agent->stuckFor() > stuckLimit && outOfSight;
        const bool bound = agent->cruising() && agent->walker().headsIntoClosedArea();
        const bool inTheStart = inKeptClear(agent->transform().position());
        const bool clearedAway = startKeptClear() && (outOfSight ? bound : clearingUnseen_ && (bound || inTheStart));
        if (!shown || (agent->movable() && (d > farDistance || stuckOutOfSight || clearedAway)))
            free.push_back(agent);
        else if (agent->cruising() && d <= radius)
            ++inRange;
        else if (agent->movable())
            outside.emplace_back(d, agent);
    }
    std::sort(outside.begin(), outside.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    const int shortBy = count - inRange - static_cast<int>(free.size());
    for (int i = 0; i < shortBy && i < static_cast<int>(outside.size()); ++i)
        free.push_back(outside[static_cast<std::size_t>(i)].second);

    const float nearest = firstFill ? std::min(firstDistance, hiddenDistance) : hiddenDistance;
    int budget = firstFill || clearingUnseen_ ? count * 2 : placementsPerCheck;
    auto place = [&](StreetAgent& agent) {
        GraphPoint at;
        if (!findPlace(centre, ahead, nearest, at))
            return false;
        agent.keepOutOf(startKeptClear() ? closedAreas() : std::vector<ClosedArea>{});
        agent.placeOn(*graph, at);
        agent.object().setActive(true);
        ++inRange;
        --budget;
        return true;
    };
    for (StreetAgent* agent : free) {
        const float d = flatDistance(agent->transform().position(), centre);
        const bool far = !agent->object().activeSelf() || d > farDistance || agent->stuckFor() > stuckLimit ||
                         agent->walker().headsIntoClosedArea() ||
                         (clearingUnseen_ && inKeptClear(agent->transform().position()));
        if (inRange >= count || budget <= 0 || !place(*agent)) {
            // Left far behind with nowhere to go yet: out of the way until needed.
            if (far && agent->object().activeSelf())
                agent->object().setActive(false);
        }
    }
    // The whole pool comes at once, so that every copy starts on the first
    // frame; later copies only replace agents taken away for good.
    if (firstFill)
        poolSize_ = static_cast<std::size_t>(std::max(count, 0));
    while (budget > 0 && agents_.size() < poolSize_) {
        StreetAgent* agent = make();
        if (!agent)
            break;
        if (!place(*agent))
            agent->object().setActive(false);
    }
}

bool StreetPopulation::findPlace(glm::vec3 centre, glm::vec3 ahead, float nearest, GraphPoint& place) const
{
    const bool facing = glm::dot(ahead, ahead) > 1e-4f;
    for (int i = 0; i < placeTries; ++i) {
        const GraphPoint candidate = graph->pointAtFraction(streetRandom().value());
        const glm::vec3 at = graph->position(candidate);
        const float d = flatDistance(at, centre);
        if (d < nearest || d > radius)
            continue;
        if (facing && i < aheadTries && glm::dot(at - centre, ahead) < 0.0f)
            continue;
        if (!roomAt(at) || inKeptClear(at))
            continue;
        if (startKeptClear() && wayLeadsInto(*graph, candidate.from, candidate.to, closedAreas()))
            continue;
        place = candidate;
        return true;
    }
    return false;
}

bool StreetPopulation::inKeptClear(glm::vec3 point) const
{
    return std::any_of(keepClear.begin(), keepClear.end(),
                       [&](glm::vec3 spot) { return flatDistance(spot, point) < keepClearRadius; });
}

std::vector<ClosedArea> StreetPopulation::closedAreas() const
{
    std::vector<ClosedArea> areas;
    for (glm::vec3 spot : keepClear)
        areas.push_back(ClosedArea{spot, keepClearRadius});
    return areas;
}

void StreetPopulation::reopenKeptClear()
{
    if (reopened_)
        return;
    reopened_ = true;
    for (const auto& a : agents_)
        if (StreetAgent* agent = a.get())
            agent->keepOutOf({});
}

bool StreetPopulation::roomAt(glm::vec3 point) const
{
    for (const auto& a : agents_)
        if (const StreetAgent* agent = a.get();
            agent && agent->object().activeSelf() && flatDistance(agent->transform().position(), point) < spacing)
            return false;
    return true;
}

StreetAgent* StreetPopulation::make()
{
    TemplateRef blueprint;
    for (std::size_t i = 0; i < templates.size() && !blueprint; ++i)
        blueprint = templates[nextTemplate_++ % templates.size()];
    if (templates.size() != static_cast<std::size_t>(std::count(templates.begin(), templates.end(), blueprint)) &&
        !reportedMissing_ && std::count(templates.begin(), templates.end(), nullptr) > 0) {
        reportedMissing_ = true;
        reportMissing(*this, "a template in templates");
    }
    if (!blueprint)
        return nullptr;
    SceneObject& copy = instantiate(world(), *blueprint, std::nullopt, parent.get());
    StreetAgent* agent = copy.get<StreetAgent>();
    if (!agent) {
        reportMissing(*this, "the StreetAgent of " + blueprint->name);
        world().destroy(copy);
        return nullptr;
    }
    agents_.emplace_back(agent);
    return agent;
}

} // namespace dt
