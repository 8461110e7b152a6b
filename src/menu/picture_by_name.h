#pragma once

#include "platform/component.h"

namespace dt {

// For an Image whose sprite names a picture built out of shapes: of the
// object's children, shows the one named like the sprite and hides the rest,
// so whoever sets the sprite picks the picture.
class PictureByName : public Component {
protected:
    void onLateFrame() override;
};

} // namespace dt
