#include "flow/coin_spawner.h"

#include "platform/missing_reference.h"
#include "platform/scene_object.h"

namespace dt {

void CoinSpawner::bindOperations(OperationTable& t) { t.add("coinSpawnFunc", &CoinSpawner::coinSpawnFunc); }

void CoinSpawner::onStart() { coinSpawnFunc(); }

void CoinSpawner::coinSpawnFunc()
{
    if (!CoinTemplate) {
        reportMissing(*this, "CoinTemplate");
        return;
    }
    instantiate(world(), *CoinTemplate, transform().pose());
}

} // namespace dt
