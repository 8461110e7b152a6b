#include "app/people_scene.h"

#include "content/people_content.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/render/render_environment.h"
#include "platform/render/render_shape.h"

#include <vector>

namespace dt {

void buildPeopleScene()
{
    SceneObject& root = world().create("People");
    root.add<RenderEnvironment>();
    auto& floor = world().create("Floor", &root).add<RenderShape>();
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
    const float spacing = 1.1f;
    const float first = -spacing * static_cast<float>(crowd.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        SceneObject& spot = world().create("Person", &root);
        spot.transform().setPosition({first + spacing * static_cast<float>(i), 0, 0});
        spot.transform().setEulerAngles({0, 180, 0});
        buildHumanoid(spot, {.outfit = crowd[i]});
    }

    SceneObject& eye = world().create("Main Camera", &root);
    eye.add<Camera>().isMain = true;
    eye.transform().setPosition({0, 1.6f, -9.5f});
    eye.transform().lookAt({0, 1.0f, 0});
}

} // namespace dt
