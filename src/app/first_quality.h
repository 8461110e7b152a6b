#pragma once

#include "app/quality_choice.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <optional>

namespace dt {

class Engine;
class FrontEnd;

struct QualityMeasurement {
    LevelFrameTimes milliseconds;
    int level = fullResolutionLevel;
    glm::ivec2 screenSize{0, 0};
    // In the last frame measured: what the picture held.
    std::size_t shapesDrawn = 0;
};

// Plays a short stretch of the open world in the window at each quality
// level in turn, from the highest, until the choice is plain; nothing when
// the window is closed meanwhile. No engine may be running: it starts its
// own, on preferences of its own, so nothing of the player's is touched.
std::optional<QualityMeasurement> measureQuality(FrontEnd& frontEnd);

// Whether the player's preferences hold a quality setting already.
bool qualitySaved(Engine& game);
// Saves the measured level as the player's quality setting, applies it and
// says so in one log line.
void saveQualityChoice(Engine& game, const QualityMeasurement& measurement);

} // namespace dt
