#pragma once

#include "platform/component.h"
#include "platform/operations.h"

#include <vector>

namespace dt {

// Calls its bound operations once, when its object first becomes active: the
// scene event that content hangs spawners on (an officer answering a crime
// radios for the police car).
class ArrivalCall : public Component {
public:
    std::vector<Binding> onArrive;

protected:
    void onStart() override;
};

} // namespace dt
