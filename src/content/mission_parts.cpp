#include "content/mission_parts.h"

#include "content/shapes.h"
#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/preference_store.h"
#include "player/damage_collider.h"
#include "player/gun_switch.h"

namespace dt {

void ownKinematicBody(SceneObject& object)
{
    BodySettings settings;
    // Kinematic, so gravity and contacts cannot push it away from the object it rides on.
    settings.kinematic = true;
    object.add<RigidBody>(settings);
}

SceneObject& at(const std::string& name, glm::vec3 position, SceneObject& parent)
{
    SceneObject& o = parent.world().create(name, &parent);
    o.transform().setPosition(position);
    return o;
}

SelectedCharacter selectedCharacter(const GameController& controller)
{
    SelectedCharacter s;
    s.player = entryAt(controller.players, controller.world().engine().preferences().getInt(key::SelectedPlayer));
    if (!s.player)
        return s;
    if (SceneObject* body = s.player->find(DamageCollider::playerSensorName)) {
        s.anim = body->get<Animator>();
        s.weapons = body->get<GunSwitch>();
        s.cellPhone = body->find("Hand/CellPhone");
    }
    return s;
}

} // namespace dt
