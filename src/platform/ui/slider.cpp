#include "platform/ui/slider.h"

#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_rect.h"

#include <algorithm>

namespace dt {

float Slider::clamped(float value) const { return std::clamp(value, minimum_, maximum_); }

void Slider::setValue(float value)
{
    float before = value_;
    value_ = clamped(value);
    if (value_ != before)
        callBindings(world(), onValueChanged);
}

void Slider::setValueWithoutNotify(float value) { value_ = clamped(value); }

void Slider::setRange(float minimum, float maximum)
{
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    setValue(value_);
}

float Slider::normalizedValue() const
{
    // An empty range gives 0 instead of dividing by zero.
    return maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0.0f;
}

void Slider::followPointer(const PointerEvent& event)
{
    const UiRect* rect = get<UiRect>();
    if (!rect || !acceptsPlayer(*this, interactable))
        return;
    float fraction = fractionAlong(direction, rect->screenRect(), event.position);
    // With a range of 10 to 20, a fraction of 0.25 sets 12.5.
    setValue(minimum_ + fraction * (maximum_ - minimum_));
}

void Slider::onPointerDown(const PointerEvent& event) { followPointer(event); }

void Slider::onPointerDrag(const PointerEvent& event) { followPointer(event); }

} // namespace dt
