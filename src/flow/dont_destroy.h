#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

// Keeps its object across scene loads; a later copy (its scene entered again)
// destroys itself, so only one ever lives.
class dontDestroy : public Component {
public:
    // The one kept instance.
    static inline Ref<dontDestroy> DontDestroy;

protected:
    void onCreate() override;
};

} // namespace dt
