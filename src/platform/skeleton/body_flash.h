#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace dt {

class RenderShape;

// Tints a person's shapes for a moment, the way a hit shows: they jump to
// `colour` and fade back to their own colours.
class BodyFlash : public Component {
public:
    std::vector<Ref<RenderShape>> shapes;
    glm::vec4 colour{1.0f, 0.2f, 0.15f, 1.0f};

    void flash(float seconds = 0.2f);
    bool flashing() const { return left_ > 0.0f; }

protected:
    void onLateFrame() override;
    void onDisable() override;

private:
    void paint(float share);

    std::vector<glm::vec4> own_;
    float left_ = 0.0f;
    float length_ = 0.0f;
};

} // namespace dt
