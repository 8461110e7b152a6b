#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dt {

class Engine;

// Scenes the front end builds itself for its display tests and frame-time
// measurements, started with the hidden option --test-scene NAME:
//   colours  known shapes, colours and interface pieces in known places;
//   boxes    2 000 boxes under a circling camera, a full interface on top;
//   fight    the gameplay scene with its interface, the player in a fist fight;
//   streets  the city with its traffic and people, seen from above a corner;
//   gameplay the real gameplay scene, as the saved progress sets it up;
//   shop     the character and weapon shop, on its own;
//   people   every kind of person in a row.
const std::vector<std::string>& testSceneNames();

// Adds the named scene to the scene table and asks for it; it is in place
// after the next frame. False for an unknown name.
bool loadTestScene(Engine& engine, std::string_view name);

} // namespace dt
