#pragma once

#include "platform/component.h"

namespace dt {

// A component that only changes how an interface piece looks. Pointers pass
// it by: a press on a label with an effect still reaches the button above.
class UiEffect : public Component {};

} // namespace dt
