#pragma once

#include "platform/component.h"

#include <algorithm>

namespace dt {

// Settings shared by an interface object and everything under it. Groups
// stack: each enabled group above an object has its say.
class CanvasGroup : public Component {
public:
    // False makes every control underneath ignore presses.
    bool interactable = true;
    // False lets pointers pass through everything underneath to what lies behind.
    bool blocksPointer = true;

    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

private:
    float alpha_ = 1.0f;
};

// Whether no enabled group on the object or above it switches interaction off.
bool groupsAllowInteraction(const SceneObject& object);
// Whether no enabled group on the object or above it lets pointers through.
bool groupsBlockPointer(const SceneObject& object);

} // namespace dt
