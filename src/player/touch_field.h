#pragma once

#include "platform/component.h"
#include "platform/input/input.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace dt {

// The invisible look panel: a finger dragged over it gives the direction of
// its last movement (speed does not count), held while the finger keeps
// moving and dropped to zero once it rests or lifts.
class TouchField : public Component {
public:
    glm::vec2 PlayerJoystickOutputVector() const { return _playerTouchVectorOutput; }
    // Pixels the finger has dragged over the panel in this frame.
    float dragThisFrame() const;
    bool touching() const { return _isPlayerTouchingPanel; }

protected:
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerDrag(const PointerEvent& event) override;
    void onPhysicsStep() override;

private:
    glm::vec2 _playerTouchVectorOutput{0.0f};
    bool _isPlayerTouchingPanel = false;
    Touch _myTouch;
    int _touchID = 0;
    float dragLength_ = 0.0f;
    std::uint64_t dragFrame_ = 0;
};

} // namespace dt
