#pragma once

#include "platform/template.h"

#include <vector>

namespace dt {

class GameController;
class SceneObject;
class TaskManager;
struct EnemyTemplates;
struct PlayerTemplates;

// What the gameplay scene has built when the mission world joins it.
struct MissionWorldParts {
    GameController* controller = nullptr;
    TaskManager* tasks = nullptr;
    SceneObject* environment = nullptr;
    SceneObject* panels = nullptr;
    SceneObject* hud = nullptr;
    SceneObject* carHud = nullptr;
    SceneObject* bikeHud = nullptr;
    const EnemyTemplates* enemies = nullptr;
    const PlayerTemplates* pickups = nullptr;
    TemplateRef squadOfficer;
};

// A police officer who leaves once the player is out of his range: the one
// copied for a squad answering a crime.
TemplateRef makePoliceSquadOfficer(const EnemyTemplates& enemies);

// Checkpoint routes, level objects, the hit-and-run target, water, the
// open-world corners, the phone with its number pad, and the briefing call of
// every mission level.
void buildMissionWorld(const MissionWorldParts& parts);

} // namespace dt
