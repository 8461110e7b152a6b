#pragma once

#include "game/mission_table.h"
#include "platform/ref.h"
#include "platform/template.h"

#include <string_view>

namespace dt {

class PreferenceStore;
class SceneObject;
class World;

// What cars and bikes share when they pick something up or blow up.

inline constexpr int coinValue = 10;
inline constexpr int cashValue = 20;

void addCoins(PreferenceStore& saved, int amount);
// The row of the level saved as current.
const MissionLevel& savedMission(const PreferenceStore& saved);
int savedMode(const PreferenceStore& saved);
// A copy at `at`'s world pose; nothing when either is missing.
void spawnAt(World& world, const TemplateRef& blueprint, const Ref<SceneObject>& at);
// A copy at its own stored pose.
void spawn(World& world, const TemplateRef& blueprint);
// Plays the level-up sound and wins the level through the gameplay controller.
void completeLevel();
// Takes the vehicle out of play and puts its wreck in its place.
void wreckVehicle(SceneObject& vehicle, const TemplateRef& wreck);

} // namespace dt
