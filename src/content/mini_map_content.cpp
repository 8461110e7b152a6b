#include "content/mini_map_content.h"

#include "flow/task_manager.h"
#include "flow/task_marker.h"

#include "content/city_blocks.h"
#include "content/ui_kit.h"
#include "enemies/death_anim_play.h"
#include "flow/game_controller.h"
#include "flow/mini_map.h"
#include "flow/objective_arrow.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/kit/kit_fighter.h"
#include "platform/object_refs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

#include <fmt/format.h>

#include <initializer_list>

namespace dt {

namespace {

// Up the left side, clear of the joystick, below the coin row.
constexpr glm::vec2 mapPlace{-530, 95};
constexpr glm::vec2 mapSize{200, 200};
// Below the banner's strip and the top row (coins, count, countdown), at the
// middle, where no control sits on any of the HUDs; high enough over the
// street that the health bars over people's heads, which line up just
// above the horizon, pass under it. Held at a share of the screen's height,
// as the horizon is, whatever its shape.
constexpr float arrowHeightShare = 0.5f + 128.0f / 720.0f;
constexpr float arrowSize = 56.0f;
const glm::vec4 backdrop{0.0f, 0.0f, 0.0f, 0.55f};
// The objective's own colour, as its pin on the map.
const glm::vec4 objectiveGreen{0.3f, 1.0f, 0.45f, 1.0f};

std::vector<Ref<SceneObject>> levelRoots(const GameController& controller, std::initializer_list<int> levels)
{
    std::vector<Ref<SceneObject>> out;
    for (int level : levels)
        if (SceneObject* root = entryAt(controller.levels, level))
            out.emplace_back(*root);
    return out;
}

// The car or bike each level puts beside the start, gone with its level.
std::vector<Ref<SceneObject>> levelVehicles(const GameController& controller)
{
    std::vector<Ref<SceneObject>> out;
    for (std::size_t i = 0; i < controller.levels.size(); ++i)
        if (const SceneObject* root = controller.levels[i].get())
            for (const char* kind : {"Car", "Bike"})
                if (SceneObject* vehicle = root->find(fmt::format("Level{}{}", i, kind)))
                    out.emplace_back(*vehicle);
    return out;
}

// The passers-by a level marks as its own, gone with their level.
std::vector<Ref<SceneObject>> levelTalkers(const GameController& controller)
{
    std::vector<Ref<SceneObject>> out;
    for (const Ref<SceneObject>& level : controller.levels)
        if (const SceneObject* root = level.get())
            for (int i = 1; SceneObject* talker = root->find(fmt::format("Loudmouth{}", i)); ++i)
                out.emplace_back(*talker);
    return out;
}

MiniMap& addMap(SceneObject& map, SceneObject& player)
{
    auto& mini = map.add<MiniMap>();
    for (const Road& road : cityRoads())
        mini.streets.push_back({road.from, road.to, road.width});
    mini.player = player;
    // Beside the map rather than in it, so it draws over the streets the map lays out.
    SceneObject& canvas = *map.parent();
    const glm::vec2 legendAt = map.get<UiRect>()->offset + glm::vec2(0, -87);
    Text& distance = ui::text("ObjectiveDistance", canvas, legendAt, {200, 26}, "", 18);
    auto& back = distance.object().add<Image>();
    back.colour = backdrop;
    back.pointerTarget = false;
    distance.pointerTarget = false;
    mini.objectiveDistance = distance;
    return mini;
}

ObjectiveArrow& addArrow(SceneObject& canvas, MiniMap& map)
{
    SceneObject& holder = ui::rect("ObjectiveArrow", canvas, {0, 0}, {arrowSize, arrowSize});
    auto* place = holder.get<UiRect>();
    place->anchorMin = place->anchorMax = {0.5f, arrowHeightShare};
    auto& arrow = holder.add<ObjectiveArrow>();
    arrow.map = map;
    SceneObject& pointer = ui::rect("Pointer", holder, {0, 0}, {arrowSize, arrowSize});
    arrow.pointer = pointer;
    // Dark behind, so the arrow and its figure read over a bright street or sky.
    Image& back = ui::image("Back", pointer, {0, 0}, {arrowSize, arrowSize}, backdrop);
    back.sprite = "Circle";
    back.pointerTarget = false;
    Image& head = ui::image("Arrow", pointer, {0, 0}, {arrowSize - 12, arrowSize - 12}, objectiveGreen);
    head.sprite = "Arrow";
    head.pointerTarget = false;
    arrow.arrow = head;
    constexpr glm::vec2 labelSize{96, 28};
    // Beside the arrow, not under it, where the health bars would cross it;
    // on its left, where no weapon button is.
    const glm::vec2 labelAt{-arrowSize / 2 - labelSize.x / 2 - 4, 0};
    ui::image("DistanceBack", pointer, labelAt, labelSize, backdrop).pointerTarget = false;
    Text& distance = ui::text("Distance", pointer, labelAt, labelSize, "", 22);
    distance.pointerTarget = false;
    arrow.distance = distance;
    pointer.setActive(false);
    return arrow;
}

} // namespace

void buildMiniMap(SceneObject& canvas, SceneObject& player, const GameController& controller, const TaskManager& tasks)
{
    World& world = canvas.world();
    std::vector<Ref<SceneObject>> taskBeacons;
    for (const Ref<SceneObject>& marker : tasks.Tasks)
        if (const TaskMarker* task = marker ? marker->get<TaskMarker>() : nullptr)
            taskBeacons.push_back(task->beacon);
    SceneObject* map = canvas.find("MiniMap");
    if (!map) {
        world.engine().log().write("MiniMap: no map image on the HUD");
        return;
    }
    MiniMap& mini = addMap(*map, player);
    // The levels' targets lead the way, a task's marker before the route it
    // opens; the same people outside their level
    // are marked all the same, as the danger they are.
    mini.marks = {
        {.mark = MapMark::Target, .tag = tag::CompletePoint, .leads = true},
        {.mark = MapMark::Target, .objects = taskBeacons, .leadsFirst = true},
        {.mark = MapMark::Target, .tag = tag::TaskPoint, .leads = true},
        {.mark = MapMark::Target, .tag = tag::Informer, .leads = true},
        {.mark = MapMark::Enemy, .tag = tag::Enemy, .during = levelRoots(controller, {1, 3, 7, 10, 14}), .leads = true},
        {.mark = MapMark::Enemy, .tag = tag::Police, .during = levelRoots(controller, {5, 8}), .leads = true},
        {.mark = MapMark::Target, .objects = levelTalkers(controller), .leads = true},
        {.mark = MapMark::Target, .tag = tag::Pedestrains, .during = levelRoots(controller, {11}), .leads = true},
        {.mark = MapMark::Target, .tag = tag::TrafficCar, .during = levelRoots(controller, {4}), .leads = true},
        {.mark = MapMark::Enemy, .tag = tag::Enemy},
        {.mark = MapMark::Enemy, .tag = tag::Police},
        {.mark = MapMark::Vehicle, .objects = levelVehicles(controller)},
    };
    // The first job's own arrow floats where this one would be.
    ObjectiveArrow& arrow = addArrow(canvas, mini);
    if (SceneObject* guide = world.findAny("ParkingArrow"))
        arrow.givesWayTo.emplace_back(*guide);
}

void buildKitMiniMap(SceneObject& hud, SceneObject& player)
{
    Image& image = ui::image("MiniMap", hud, mapPlace, mapSize, {0.2f, 0.35f, 0.25f, 0.8f});
    image.pointerTarget = false;
    MiniMap& mini = addMap(image.object(), player);
    // The district's fighters lie where they fall, and the cyclist for a
    // while after his fall: only the ones still up are marked.
    auto standing = [](const SceneObject& o) {
        const KitFighter* fighter = o.get<KitFighter>();
        return !fighter || !fighter->dead();
    };
    auto riding = [](const SceneObject& o) { return o.get<DeathAnimPlay>() != nullptr; };
    mini.marks = {
        {.mark = MapMark::Target, .tag = tag::Gangster, .leads = true, .counts = riding},
        {.mark = MapMark::Target, .tag = tag::CompletePoint, .leads = true},
        {.mark = MapMark::Enemy, .tag = tag::Enemy, .counts = standing},
        {.mark = MapMark::Enemy, .tag = tag::PoliceMan, .counts = standing},
    };
    addArrow(hud, mini);
}

} // namespace dt
