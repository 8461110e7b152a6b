#pragma once

namespace dt {

// Everybody the city has, standing in a row under a fixed camera: the five
// playable characters, the two gangsters, a police officer and a handful of
// pedestrians, so their looks can be compared at a glance.
void buildPeopleScene();

} // namespace dt
