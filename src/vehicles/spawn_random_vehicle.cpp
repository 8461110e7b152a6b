/*
 * Draws one template and creates it at the spawn point's pose, at start and again on each
 * SpawnVehicle call. An empty list, point or template is logged and nothing is placed.
 */
#include "vehicles/spawn_random_vehicle.h"

#include "platform/engine.h"

#include <fmt/format.h>

namespace dt {

void SpawnRandomVehicle::bindOperations(OperationTable& t) { t.add("SpawnVehicle", &SpawnRandomVehicle::SpawnVehicle); }

void SpawnRandomVehicle::onStart() { SpawnVehicle(); }

void SpawnRandomVehicle::SpawnVehicle()
{
    if (SpawnObjects.empty() || !SpawnPoint) {
        debugLog().write(fmt::format("{}: no vehicle or spawn point to place", object().name()));
        return;
    }
    // Relies on range leaving out its upper bound.
    const TemplateRef& chosen = SpawnObjects[static_cast<std::size_t>(rng().range(0, static_cast<int>(SpawnObjects.size())))];
    if (!chosen) {
        debugLog().write(fmt::format("{}: a vehicle template is missing", object().name()));
        return;
    }
    instantiate(*chosen, SpawnPoint->transform().pose());
}

} // namespace dt
