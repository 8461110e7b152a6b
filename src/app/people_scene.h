#pragma once

namespace dt {

class World;

// Everybody the city has, standing in a row under a fixed camera: the five
// playable characters, the two gangsters, a police officer and a handful of
// pedestrians, so their looks can be compared at a glance. The first six keep
// repeating a blow, a kick, aiming a pistol and a rifle, a call and the guard.
void buildPeopleScene(World& world);

} // namespace dt
