#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace dt {

class Image;
class MiniMap;
class Text;

// The pointer at the top of the play area toward the map's objective, turned
// by where it lies from the camera's view, with its distance beside it.
// Hidden when there is no objective, while the objective stands in plain
// view ahead (the player sees it then) and while another pointer shows.
class ObjectiveArrow : public Component {
public:
    Ref<MiniMap> map;
    // Shown and hidden as a whole, holding the arrow and its distance; not
    // this object, whose hiding would stop the arrow.
    Ref<SceneObject> pointer;
    Ref<Image> arrow;
    Ref<Text> distance;
    // Other pointers at the same spot (a level's own guide): while one of
    // them shows, this one keeps out of its way.
    std::vector<Ref<SceneObject>> givesWayTo;
    // Plain view: this near, and within this many degrees of straight ahead.
    float plainViewMetres = 40.0f;
    float plainViewDegrees = 20.0f;

    // Degrees counter-clockwise from the screen's up toward `goal` seen from
    // `from` by a view facing `viewForward`, along the ground: 0 ahead, -90
    // to the right.
    static float screenAngle(glm::vec3 from, glm::vec3 goal, glm::vec3 viewForward);

protected:
    void onLateFrame() override;
};

} // namespace dt
