#pragma once

#include <functional>

namespace dt {

class SceneObject;

// Which of the player's vehicles an object belongs to.
enum class PlayerRide { None, Car, Bike };

// The vehicle packages sit above the flow, so the scene registers how to tell
// a player's car or motorbike from the object (or an ancestor) that entered.
using PlayerRideProbe = std::function<PlayerRide(const SceneObject&)>;

void setPlayerRideProbe(PlayerRideProbe probe);
// None until a probe is registered.
PlayerRide playerRideOf(const SceneObject& entering);

// The player on foot: the object or an ancestor carries the character
// controller, and it is in use (not while he drives or rides).
bool isPlayerOnFoot(const SceneObject& entering);

} // namespace dt
