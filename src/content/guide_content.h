#pragma once

#include <glm/glm.hpp>

namespace dt {

class SceneObject;

// Small guides placed in mission levels:
// - "ParkingArrow": an arrow over the player's head, carried by the camera
//   and shown only while its level runs, pointing at "ParkingPlace" (tagged
//   "parkingpark") through a TargetLookAt;
// - "Companion": a crewmate who walks after the player (FollowPlayer) on his
//   animator's "Walk", whose root motion carries him.
SceneObject& buildParkingArrow(SceneObject& level, glm::vec3 parkingPlace, SceneObject& playerCamera);
SceneObject& buildCompanion(SceneObject& level, glm::vec3 at, SceneObject& followed);

} // namespace dt
