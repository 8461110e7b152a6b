#pragma once

namespace dt {

// Ctrl+C (SIGINT) and SIGTERM ask a run without a window to stop: its loop
// polls interrupted() every frame. A call blocked in the system returns
// rather than waiting on, and a second signal ends the process at once, in
// case nothing polls. (A window gets both as a request to close instead.)
void stopOnInterrupt();
bool interrupted();

} // namespace dt
