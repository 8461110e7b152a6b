#include "app/frame_pacing.h"

#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/engine.h"

namespace dt {

bool stillScreen(Engine& engine)
{
    switch (engine.scenes().current()) {
    case scene::splash:
    case scene::mainMenu:
    case scene::selection:
    case scene::reload:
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
