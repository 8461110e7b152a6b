#pragma once

namespace dt {

// Ctrl+C (SIGINT) and SIGTERM ask the game to stop, in every mode: the frame
// loops poll interrupted() (a window's event poll among them). A call blocked
// in the system returns rather than waiting on, and a second signal (half a
// second or more after the first) ends the process at once, in case nothing
// polls. Installed before SDL starts, which
// then leaves both signals alone.
void stopOnInterrupt();
bool interrupted();

} // namespace dt
