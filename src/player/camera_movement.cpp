#include "player/camera_movement.h"

#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/screen.h"

namespace dt {

namespace {
glm::vec3 pointerInViewport(const Input& input, const Screen& screen)
{
    glm::vec2 at = input.pointerPosition() / screen.size();
    return {at.x, at.y, 0.0f};
}
} // namespace

void CameraMovement::onFrame()
{
    Camera* view = cam.get();
    SceneObject* around = target.get();
    if (!view || !around)
        return;
    if (input().pointerPressedThisFrame()) {
        previousPosition = pointerInViewport(input(), screen());
        pressedOnce_ = true;
    }
    // Until a press has been seen there is no position to turn from.
    if (!input().pointerDown() || !pressedOnce_)
        return;
    glm::vec3 current = pointerInViewport(input(), screen());
    Transform& t = view->transform();
    t.setPosition(around->transform().position());
    t.rotate({0.0f, (current.x - previousPosition.x) * 180.0f, 0.0f}, Space::World);
    t.translate({0.0f, 0.0f, -distanceToTarget}, Space::Self);
    previousPosition = current;
}

} // namespace dt
