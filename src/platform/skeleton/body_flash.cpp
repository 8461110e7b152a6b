/*
 * Paints shapes by a share of the flash colour: flash records their own colours and paints share
 * 1, each late frame paints a smaller share, and share 0 restores the record.
 */
#include "platform/skeleton/body_flash.h"

#include "platform/engine.h"
#include "platform/render/render_shape.h"

#include <algorithm>

namespace dt {

void BodyFlash::flash(float seconds)
{
    // A flash during a flash keeps the first record, or the tint would be taken for the own
    // colour.
    if (!flashing()) {
        own_.clear();
        for (const auto& s : shapes)
            own_.push_back(s ? s->colour : glm::vec4(1.0f));
    }
    // The floor keeps left_ / length_ finite.
    length_ = std::max(seconds, 0.01f);
    left_ = length_;
    paint(1.0f);
}

void BodyFlash::onLateFrame()
{
    if (!flashing())
        return;
    left_ = std::max(left_ - gameClock().deltaTime(), 0.0f);
    paint(left_ / length_);
}

void BodyFlash::onDisable()
{
    // A person hidden mid-flash must come back in its own colours.
    if (flashing()) {
        left_ = 0.0f;
        paint(0.0f);
    }
}

void BodyFlash::paint(float share)
{
    for (std::size_t i = 0; i < shapes.size() && i < own_.size(); ++i)
        if (RenderShape* s = shapes[i].get()) {
            glm::vec4 c = glm::mix(own_[i], colour, share);
            c.a = own_[i].a;
            s->colour = c;
        }
}

} // namespace dt
