#pragma once

#include "platform/run_static.h"

namespace dt {

// A crime was committed (a civilian killed, a car wrecked in the open world):
// the player's melee component answers with a police squad on the next frame.
// It lives below every subsystem that raises it; the player reads it as
// `MeleeAttcks::PoliceSpawn`.
inline RunStatic<bool> policeCall{false};

} // namespace dt
