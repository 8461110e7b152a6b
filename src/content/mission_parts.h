#pragma once

#include "platform/physics/collider_shape.h"

#include <glm/glm.hpp>

#include <string>

namespace dt {

class Animator;
class Collider;
class GameController;
class GunSwitch;
class SceneObject;

// Small pieces the mission-world builders share.

SceneObject& at(const std::string& name, glm::vec3 position, SceneObject& parent);
// A body of its own, so the trigger volume under it reports only to itself
// and not to the components of the character it rides on.
void ownKinematicBody(SceneObject& object);

// The character "SelectedPlayer" names, and the parts of him that the phone
// and the briefing call work: all empty when the choice names nobody.
struct SelectedCharacter {
    SceneObject* player = nullptr;
    Animator* anim = nullptr;
    GunSwitch* weapons = nullptr;
    SceneObject* cellPhone = nullptr;
};

SelectedCharacter selectedCharacter(const GameController& controller);

} // namespace dt
