/*
 * Tells whether an entering object is the player on foot or one of his vehicles. Vehicles are
 * recognised by the registered probe, the player on foot by his character controller.
 */
#include "flow/player_ride.h"

#include "platform/character/third_person_controller.h"
#include "platform/run_static.h"
#include "platform/scene_object.h"

namespace dt {

namespace {
// Built on first use, so a probe can be registered whatever the order of static initialisation.
RunStatic<PlayerRideProbe>& probe()
{
    static RunStatic<PlayerRideProbe> registered{PlayerRideProbe{}};
    return registered;
}
} // namespace

void setPlayerRideProbe(PlayerRideProbe p) { probe() = std::move(p); }

PlayerRide playerRideOf(const SceneObject& entering)
{
    const PlayerRideProbe& p = probe().value();
    return p ? p(entering) : PlayerRide::None;
}

bool isPlayerOnFoot(const SceneObject& entering)
{
    // Getting into a vehicle switches the controller off.
    const ThirdPersonController* feet = entering.getInParent<ThirdPersonController>(true);
    return feet && feet->enabled();
}

} // namespace dt
