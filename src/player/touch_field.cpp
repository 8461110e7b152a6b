#include "player/touch_field.h"

#include "platform/engine.h"
#include "platform/ui/pointer_event.h"

namespace dt {

void TouchField::onPointerDrag(const PointerEvent& event)
{
    glm::vec2 delta = event.delta;
    float length = glm::length(delta);
    _playerTouchVectorOutput = length > 0.00001f ? delta / length : glm::vec2(0.0f);
    const std::uint64_t now = gameClock().frameCount();
    if (dragFrame_ != now)
        dragLength_ = 0.0f;
    dragFrame_ = now;
    dragLength_ += length;
}

float TouchField::dragThisFrame() const { return dragFrame_ == gameClock().frameCount() ? dragLength_ : 0.0f; }

void TouchField::onPointerDown(const PointerEvent& event)
{
    onPointerDrag(event);
    // The press's own finger: with several fingers down the last touch
    // scanned is as likely another finger's (the joystick's).
    _touchID = event.pointerId;
    _isPlayerTouchingPanel = true;
}

void TouchField::onPointerUp(const PointerEvent&)
{
    _isPlayerTouchingPanel = false;
    _playerTouchVectorOutput = glm::vec2(0.0f);
}

// A finger that rests for one step stops the look.
void TouchField::onPhysicsStep()
{
    for (const Touch& touch : input().touches()) {
        _myTouch = touch;
        if (_isPlayerTouchingPanel && touch.fingerId == _touchID && touch.phase != TouchPhase::Moved)
            _playerTouchVectorOutput = glm::vec2(0.0f);
    }
}

} // namespace dt
