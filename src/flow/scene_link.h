#pragma once

#include "platform/component.h"

namespace dt {

// A control's way to another scene by build index, in normal time.
class SceneLink : public Component {
public:
    static void bindOperations(OperationTable& t);

    int scene = 0;

    void Load();
};

} // namespace dt
