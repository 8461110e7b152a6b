#pragma once

// The words every game subsystem shares: scenes by build index, the modes of
// play, the tags of scene objects, animator parameters, physics layers and the
// keys of the saved progress.

namespace dt {

namespace scene {
inline constexpr int splash = 0;
inline constexpr int mainMenu = 1;
inline constexpr int selection = 2;
inline constexpr int gameplay = 3;
inline constexpr int intro = 4;
inline constexpr int reload = 5;
// The shooter-kit district's build index, after the six scenes of the table.
inline constexpr int kitDistrict = 6;
} // namespace scene

// The saved "Mode".
namespace mode {
inline constexpr int openWorld = 1;
inline constexpr int mission = 2;
} // namespace mode

// Tags of scene objects, spelled as the scenes have them.
namespace tag {
inline constexpr char Bike[] = "Bike";
inline constexpr char Bonus[] = "Bonus";
inline constexpr char Briefcase[] = "Briefcase";
inline constexpr char Bullet[] = "Bullet";
inline constexpr char C_HitBox[] = "C_HitBox";
inline constexpr char Car1[] = "Car1";
inline constexpr char CarPointer[] = "CarPointer";
inline constexpr char Cash[] = "Cash";
inline constexpr char Coin[] = "Coin";
inline constexpr char CompletePoint[] = "CompletePoint";
inline constexpr char Enemy[] = "Enemy";
inline constexpr char EnemyBullet[] = "EnemyBullet";
inline constexpr char Gangster[] = "Gangster";
inline constexpr char Gate[] = "Gate";
inline constexpr char Ground[] = "Ground";
inline constexpr char HandleTrigger[] = "HandleTrigger";
inline constexpr char HitAndRun[] = "HitAndRun";
inline constexpr char HitBox[] = "HitBox";
inline constexpr char Informer[] = "Informer";
inline constexpr char Lvl1thug[] = "Lvl1thug";
inline constexpr char parkingpark[] = "parkingpark";
inline constexpr char Pedestrains[] = "Pedestrains";
inline constexpr char Player[] = "Player";
inline constexpr char Police[] = "Police";
inline constexpr char PoliceMan[] = "PoliceMan";
inline constexpr char TaskPoint[] = "TaskPoint";
inline constexpr char TrafficCar[] = "TrafficCar";
inline constexpr char Untagged[] = "Untagged";
inline constexpr char Vehicle[] = "Vehicle";
} // namespace tag

// Animator parameters the game code sets and reads, spelled as the
// controllers name them.
namespace param {
inline constexpr char Aiming[] = "Aiming";
inline constexpr char BikeStatus[] = "BikeStatus";
inline constexpr char canMove[] = "canMove";
inline constexpr char CarStatus[] = "CarStatus";
inline constexpr char Combat[] = "Combat";
inline constexpr char CycleDeath[] = "CycleDeath";
inline constexpr char DoorOpen[] = "DoorOpen";
inline constexpr char DriveBike[] = "DriveBike";
inline constexpr char DriveCar[] = "DriveCar";
inline constexpr char FightIdle[] = "FightIdle";
inline constexpr char FightIndex[] = "FightIndex";
inline constexpr char Forward[] = "Forward";
inline constexpr char GateOpen[] = "GateOpen";
inline constexpr char Hit[] = "Hit";
inline constexpr char Hit1[] = "Hit1";
inline constexpr char Hit2[] = "Hit2";
inline constexpr char IdleState[] = "IdleState";
inline constexpr char InputMagnitude[] = "InputMagnitude";
inline constexpr char Kick1[] = "Kick1";
inline constexpr char Kick2[] = "Kick2";
inline constexpr char Kick3[] = "Kick3";
inline constexpr char Pistol[] = "Pistol";
inline constexpr char Punch[] = "Punch";
inline constexpr char Punch1[] = "Punch1";
inline constexpr char Punch2[] = "Punch2";
inline constexpr char Punch3[] = "Punch3";
inline constexpr char Rifle[] = "Rifle";
inline constexpr char RifleIdle[] = "RifleIdle";
inline constexpr char Rpg[] = "Rpg";
inline constexpr char Shoot[] = "Shoot";
inline constexpr char Speed[] = "Speed";
inline constexpr char Strafe[] = "Strafe";
inline constexpr char TakingCall[] = "TakingCall";
inline constexpr char Walk[] = "Walk";
// The weapon stances, all cleared when the fists or a vehicle take over.
inline constexpr const char* stances[] = {Pistol, Rifle, Rpg, Aiming, Combat};
} // namespace param

// Physics layers the game relies on; content numbers and names the rest.
namespace layer {
inline constexpr char Default[] = "Default";
// What stands on it keeps the phone from placing a vehicle in the spawn area.
inline constexpr int spawnArea = 14;
} // namespace layer

// Keys of the preference store, spelled as saved progress has them.
namespace key {
inline constexpr char Coin[] = "Coin";
inline constexpr char CurrentLevel[] = "CurrentLevel";
inline constexpr char Mode[] = "Mode";
inline constexpr char SelectedPlayer[] = "SelectedPlayer";
inline constexpr char PlayerLevel[] = "PlayerLevel";
inline constexpr char unlockNum[] = "unlockNum";
inline constexpr char Quality[] = "Quality";
inline constexpr char Music[] = "Music";
inline constexpr char Sound[] = "Sound";
inline constexpr char GPSound[] = "GPSound";
inline constexpr char TruckControls[] = "TruckControls";
inline constexpr char Days[] = "Days";
inline constexpr char LastTimeClicked[] = "LastTimeClicked";
inline constexpr char FirstTime[] = "FirstTime";
inline constexpr char User[] = "User";
inline constexpr char TwoXReward[] = "2XReward";
inline constexpr char RewardedAdsID[] = "RewardedAdsID";
} // namespace key

} // namespace dt
