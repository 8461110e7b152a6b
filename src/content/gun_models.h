#pragma once

#include <glm/glm.hpp>

namespace dt {

class SceneObject;

// The guns people hold in play and in the shop, built from shapes.
enum class GunModel { Pistol, Uzi, Shotgun, Rifle, Sniper, Minigun, RocketLauncher };

// Places on a built gun, in its own frame: the origin in the fist that holds
// its grip, +z along the barrel, +y up.
struct GunFrame {
    // The front of the barrel, on its axis.
    glm::vec3 muzzle;
    // Where the other hand holds it.
    glm::vec3 foreGrip;
    // Where spent cases leave, on its right side.
    glm::vec3 shellPort;
};

// Adds the model's parts as children of `gun`, whose frame is the fist's,
// and tells where its places lie.
GunFrame buildGunModel(SceneObject& gun, GunModel model);
// Those places alone.
GunFrame gunFrame(GunModel model);

} // namespace dt
