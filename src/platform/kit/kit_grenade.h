#pragma once

#include "platform/component.h"
#include "platform/template.h"

namespace dt {

// A thrown kit grenade: goes off fuseSeconds after it is made, striking every
// damage receiver within blastRadius (harder the closer it is) and pushing
// the bodies there away.
class KitGrenade : public Component {
public:
    float fuseSeconds = 2.0f;
    float blastRadius = 4.0f;
    int damage = 100;
    float push = 900.0f;
    // Copied where it goes off.
    TemplateRef blast;

    void explode();

protected:
    void onStart() override;
    void onFrame() override;

private:
    float burning_ = 0.0f;
    bool done_ = false;
};

} // namespace dt
