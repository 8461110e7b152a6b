#pragma once

namespace dt {

class GameController;
class SceneObject;
struct AnimatorController;
struct PlayerCharacter;

// The gameplay scene's side of driving and riding.
struct VehicleHud {
    SceneObject* getInVehicle = nullptr; // "GetInCarBtn" on the on-foot HUD
    SceneObject* getOnBike = nullptr; // "GetOnBikeBtn"
    SceneObject* vehicleCamera = nullptr;
    SceneObject* bikeCamera = nullptr;
    SceneObject* playerCamera = nullptr;
    SceneObject* playerCanvas = nullptr;
    SceneObject* carCanvas = nullptr;
    SceneObject* bikeCanvas = nullptr;
};

// The pedals, steering and exit buttons on the car and bike canvases (handed
// to the controller as CarRaceBtn, CarBreakBtn, CarOutBtn and BikeOutBtn),
// the get-in buttons on the on-foot HUD and the two vehicle cameras. The
// on-foot controls canvas, if any, is hidden with the on-foot HUD.
VehicleHud buildVehicleHud(GameController& controller, SceneObject& playerCanvas, SceneObject& carCanvas,
                           SceneObject& bikeCanvas, SceneObject& playerCamera, SceneObject* footControls);

// Lets `player` take cars and bikes: DriveVehicleee wired to his parts and
// the buttons of `hud`.
void addDriving(SceneObject& player, const PlayerCharacter& character, const VehicleHud& hud);

// The player's clips for the car and bike sequences: "CarStatus", "DriveCar",
// "Drive Car" and its followers, "BikeStatus", "DriveBike", "Drive Bike" and
// its followers, on layer 0.
void addVehicleAnimation(AnimatorController& controller);

// Cars and bikes parked along the open streets.
void placeStreetVehicles(SceneObject& environment);
// A mission level's own vehicles and finish point.
void placeLevelVehicles(int level, SceneObject& levelRoot);

} // namespace dt
