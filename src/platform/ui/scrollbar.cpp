#include "platform/ui/scrollbar.h"

#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_rect.h"

#include <algorithm>

namespace dt {

void Scrollbar::setValue(float value)
{
    float before = value_;
    setValueWithoutNotify(value);
    if (value_ != before)
        callBindings(world(), onValueChanged);
}

void Scrollbar::setValueWithoutNotify(float value) { value_ = std::clamp(value, 0.0f, 1.0f); }

void Scrollbar::setSize(float size) { size_ = std::clamp(size, 0.0f, 1.0f); }

void Scrollbar::onPointerDrag(const PointerEvent& event)
{
    const UiRect* rect = get<UiRect>();
    // A handle filling the whole track has nowhere to go.
    if (!rect || size_ >= 1.0f || !acceptsPlayer(*this, interactable))
        return;
    // The handle can travel only the part of the track it leaves free: with size 0.2, a movement
    // of 0.4 changes the value by 0.4 / 0.8 = 0.5.
    float travel = movementAlong(direction, rect->screenRect(), event.delta) / (1.0f - size_);
    setValue(value_ + travel);
}

} // namespace dt
