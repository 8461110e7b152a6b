#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class RenderShape;

// A tall see-through beam (a checkpoint's, a task's, a vehicle's marker)
// fades as the camera comes near it, so that a view from just above or
// beside it (the level's overhead flight, a player standing at it) is not
// filled with its colour; from afar it shows at its own strength.
class BeamFade : public Component {
public:
    Ref<RenderShape> beam;
    // Closer than `clearMetres` to the beam's axis it is all but gone; from
    // `fullMetres` on it shows at its own alpha.
    float clearMetres = 8.0f;
    float fullMetres = 30.0f;
    float faintest = 0.08f;

    // How much of the beam's own alpha shows with the camera `metres` from it.
    float strengthAt(float metres) const;

protected:
    void onStart() override;
    void onLateFrame() override;

private:
    float ownAlpha_ = 1.0f;
};

} // namespace dt
