#pragma once

#include "platform/component.h"
#include "platform/template.h"

#include <glm/glm.hpp>

namespace dt {

// A flash where a blow or a bullet lands: the object's shapes swell and fade
// over `seconds`, then it removes itself.
class HitSpark : public Component {
public:
    float seconds = 0.16f;
    // How many times its built size it grows to.
    float growth = 2.2f;

protected:
    void onStart() override;
    void onFrame() override;

private:
    float age_ = 0.0f;
    glm::vec3 startScale_{1.0f};
};

// Puts one `spark` (a template with a HitSpark) at `point`; nothing when it is empty.
void sparkAt(World& world, const TemplateRef& spark, const glm::vec3& point);

} // namespace dt
