#include "player/camera_input_feeder.h"

#include "platform/character/camera_axis_input.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "player/touch_field.h"

namespace dt {

void CameraInputFeeder::onStart()
{
    // The provider outlives this feeder (a scene change destroys it), so it
    // holds it weakly and answers from the engine's axes once it is gone.
    camera_input::setAxisProvider(
        [feeder = Ref<CameraInputFeeder>(this)](const Input& engineInput, std::string_view axis) {
            CameraInputFeeder* live = feeder.get();
            return live ? live->GetInputAxis(axis) : engineInput.axis(axis);
        });
}

float CameraInputFeeder::dragSpeedShare(const TouchField& panel) const
{
    // The cameras turn by the axis times the frame's time, so the speed over
    // this frame is what makes the turn follow the finger's path.
    const float seconds = gameClock().deltaTime();
    if (seconds <= 0.0f || _touchReferenceSpeed <= 0.0f)
        return 0.0f;
    return panel.dragThisFrame() / seconds / _touchReferenceSpeed;
}

float CameraInputFeeder::GetInputAxis(std::string_view axisName)
{
    const TouchField* panel = _touchInput.get();
    _lookInput = panel ? panel->PlayerJoystickOutputVector() * dragSpeedShare(*panel) : glm::vec2(0.0f);
    if (axisName == _touchXMapTo)
        return _lookInput.x / _touchSpeedSensitivityX;
    if (axisName == _touchYMapTo)
        return _lookInput.y / _touchSpeedSensitivityY;
    return input().axis(axisName);
}

} // namespace dt
