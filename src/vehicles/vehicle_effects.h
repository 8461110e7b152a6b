#pragma once

#include "game/mission_table.h"
#include "platform/ref.h"
#include "platform/template.h"

#include <string_view>

namespace dt {

class SceneObject;

// What cars and bikes share when they pick something up or blow up.

inline constexpr int coinValue = 10;
inline constexpr int cashValue = 20;

void addCoins(int amount);
// The row of the level saved as current.
const MissionLevel& savedMission();
int savedMode();
// A copy at `at`'s world pose; nothing when either is missing.
void spawnAt(const TemplateRef& blueprint, const Ref<SceneObject>& at);
// A copy at its own stored pose.
void spawn(const TemplateRef& blueprint);
// Plays the level-up sound and wins the level through the gameplay controller.
void completeLevel();
// Takes the vehicle out of play and puts its wreck in its place.
void wreckVehicle(SceneObject& vehicle, const TemplateRef& wreck);

} // namespace dt
