#include "app/frame_pacing.h"

#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/engine.h"

namespace dt {

bool stillScreen(Engine& engine)
{
    // The splash and loading bars are not still: their fill steps on a timer
    // that waits whole frames, and at 30 frames a second they would take a
    // third longer.
    switch (engine.scenes().current()) {
    case scene::mainMenu:
    case scene::selection:
        return true;
    default:
        break;
    }
    return engine.clock().timeScale() == 0.0f || GameController::LevelCompleted || GameController::Levelfailed;
}

double shortestFrameSeconds(Engine& engine, bool vsync)
{
    if (stillScreen(engine))
        return 1.0 / stillFramesPerSecond;
    return vsync ? 0.0 : 1.0 / playFramesPerSecond;
}

} // namespace dt
