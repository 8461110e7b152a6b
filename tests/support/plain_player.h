#pragma once

#include "content/player_content.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/world.h"
#include "player/damage_collider.h"

#include <glm/glm.hpp>

namespace dt::test {

// The player's physical shell as the game builds him, without the character:
// tag "Player" on the player layer, solid legs, and the sensor child whose own
// kinematic body carries the trigger volume around him. His body is kinematic
// too, so a test's placing holds from frame to frame.
inline SceneObject& plainPlayer(World& world, glm::vec3 position)
{
    SceneObject& p = world.create("Player");
    p.setTag("Player");
    p.setLayer(playerLayer);
    p.transform().setPosition(position);
    BodySettings body;
    body.kinematic = true;
    p.add<RigidBody>(body);
    p.add<Collider>(capsuleShape(playerBodyRadius, playerLegHeight, Axis::Y, {0, playerLegHeight / 2, 0}));

    SceneObject& sensor = world.create(DamageCollider::playerSensorName, &p);
    sensor.setLayer(playerLayer);
    sensor.add<RigidBody>(body);
    sensor.add<Collider>(capsuleShape(playerSensorRadius, playerSensorHeight, Axis::Y, {0, playerSensorHeight / 2, 0}))
        .setTrigger(true);
    return p;
}

} // namespace dt::test
