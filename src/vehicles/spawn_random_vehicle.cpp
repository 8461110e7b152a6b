#include "vehicles/spawn_random_vehicle.h"

#include "platform/engine.h"
#include "platform/missing_reference.h"

#include <string>

namespace dt {

void SpawnRandomVehicle::bindOperations(OperationTable& t) { t.add("SpawnVehicle", &SpawnRandomVehicle::SpawnVehicle); }

void SpawnRandomVehicle::onStart() { SpawnVehicle(); }

void SpawnRandomVehicle::SpawnVehicle()
{
    if (SpawnObjects.empty() || !SpawnPoint) {
        reportMissing(*this, SpawnPoint ? "SpawnObjects" : "SpawnPoint");
        return;
    }
    const int index = rng().range(0, static_cast<int>(SpawnObjects.size()));
    const TemplateRef& chosen = SpawnObjects[static_cast<std::size_t>(index)];
    if (!chosen) {
        reportMissing(*this, "SpawnObjects[" + std::to_string(index) + "]");
        return;
    }
    instantiate(world(), *chosen, SpawnPoint->transform().pose());
}

} // namespace dt
