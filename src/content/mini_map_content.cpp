#include "content/mini_map_content.h"

#include "content/city_blocks.h"
#include "content/ui_kit.h"
#include "flow/mini_map.h"
#include "platform/engine.h"
#include "platform/ui/text.h"

namespace dt {

void buildMiniMap(SceneObject& canvas, SceneObject& player)
{
    SceneObject* map = canvas.find("MiniMap");
    if (!map) {
        debugLog().write("MiniMap: no map image on the HUD");
        return;
    }
    auto& mini = map->add<MiniMap>();
    for (const Road& road : cityRoads())
        mini.streets.push_back({road.from, road.to, road.width});
    mini.player = player;
    mini.targetTags = {"CompletePoint", "Informer", "Gangster"};
    Text& distance = ui::text("ObjectiveDistance", *map, {0, -85}, {200, 26}, "", 18);
    distance.pointerTarget = false;
    mini.objectiveDistance = distance;
}

} // namespace dt
