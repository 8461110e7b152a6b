#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class Image;

// The kit player's hit points on screen: the fill of an image, from the
// event hub's PlayerHpChanged.
class KitHealthDisplay : public Component {
public:
    Ref<Image> fill;

protected:
    void onStart() override;
};

} // namespace dt
