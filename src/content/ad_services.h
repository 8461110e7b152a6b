#pragma once

namespace dt {

class SceneObject;

// Adds the persistent ad router under `services`, with the direct ad-network
// manager and the mediation wrapper below it. Both managers start disabled:
// the router enables them when the first remote answer arrives, so no ad SDK
// starts before the remote settings are known.
void buildAdServices(SceneObject& services);

} // namespace dt
