#pragma once

#include "platform/template.h"

#include <memory>
#include <vector>

namespace dt {

class SceneObject;
class StreetPopulation;
struct AnimatorController;
struct EnemyTemplates;
struct StreetNetwork;

// The people and cars of the streets.
struct TrafficTemplates {
    // "Pedestrian0".. : tag "Pedestrains", walking the sidewalks, fighting back once punched.
    std::vector<TemplateRef> pedestrians;
    // "TrafficCar1".."TrafficCar5": the five car models, tag "TrafficCar", driving the lanes.
    std::vector<TemplateRef> cars;
    // Each pedestrian leaves a "PedestrianDeadBody" in its own clothes.
    TemplateRef pedestrianBurnedBody; // "PedestrianBurnedBody"
};

// Passers-by stand on their own layer, so that their hit volumes skip each other.
inline constexpr int pedestrianLayer = 9;
// So do the cars the traffic drives: in a queue each car's handle and damage
// volumes would otherwise meet the bodies of the cars around it, for nothing.
// A taken car moves to "Default".
inline constexpr int trafficCarLayer = 10;

// How many of each the open world keeps around the player, and how far out.
inline constexpr int trafficCarCount = 50;
inline constexpr float trafficRadius = 150.0f;
inline constexpr int pedestrianCount = 80;
inline constexpr float pedestrianRadius = 100.0f;

TrafficTemplates makeTrafficTemplates(const EnemyTemplates& enemies);

// The city's lanes and sidewalks, built once from its roads.
std::shared_ptr<const StreetNetwork> cityStreetNetwork();

// Sidewalk paving, and the two populations ("Traffic", "Pedestrians") under
// `parent`; the traffic's is returned.
StreetPopulation& buildStreetLife(const TrafficTemplates& templates, SceneObject& parent);

// Enemy states plus "Walk" between "Idle" and "Run" on "Speed".
std::shared_ptr<const AnimatorController> pedestrianAnimatorController();

} // namespace dt
