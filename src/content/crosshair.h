#pragma once

#include <string>

namespace dt {

class SceneObject;

// The aim mark at the centre of `parent`, where shots go: four ticks round a
// gap and a dot, white with a dark rim so it reads on bright sky and dark
// street alike. It takes no touch and keeps crosshairMillimetres across on
// a dense screen, its pieces growing with it.
SceneObject& buildCrosshair(const std::string& name, SceneObject& parent);

inline constexpr float crosshairMillimetres = 7.0f;

} // namespace dt
