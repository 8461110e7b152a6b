#pragma once

#include "platform/template.h"

namespace dt {

class BikeComponents;
class CarComponent;
class SceneObject;

inline constexpr int carModelCount = 5;
inline constexpr int bikeModelCount = 5;

// How a car starts: driven by the traffic package (`TrafficAICar`, traffic part
// set in use, the physics set hidden) or parked for the player (physics set in
// use, kinematic until someone gets in).
enum class CarRole { Parked, Traffic };

// Fills `root` with car model `model` (1..5: saloon, hatchback, pickup, van,
// sports car, each its own shape and colour): body, turning wheels, door,
// seat and handle points, audio sources, triggers, CarController and
// CarComponent. A traffic car gets `TrafficCarWheels`, `TrafficCOG` and
// `TrafficCarAudio`; its traffic components are the traffic package's to add
// and to store in the CarComponent's `_trafficCarDrive`, `_trafficAI` and
// `_trafficAntiRollBar`. A model outside 1..5 logs one line and builds model 1.
CarComponent& buildCar(SceneObject& root, int model, CarRole role);

// Fills `root` with motorbike model `model` (1..5: sport bike, chopper,
// scooter, dirt bike, tourer): frame, turning wheels, seat, handle point,
// rider model, BikeController and BikeComponents, parked (kinematic).
BikeComponents& buildBike(SceneObject& root, int model);

// Templates of the above, made once and shared: "Car1".."Car5" parked,
// "TrafficCar1".."TrafficCar5", "Motorbike1".."Motorbike5". An empty
// reference for a model outside 1..5.
TemplateRef carTemplate(int model, CarRole role = CarRole::Parked);
TemplateRef bikeTemplate(int model);

} // namespace dt
