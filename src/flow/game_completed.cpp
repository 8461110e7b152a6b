/*
 * Binds StartGameAgain by name; calling it loads the main menu scene.
 */
#include "flow/game_completed.h"

#include "platform/engine.h"

namespace dt {

void GameCompleted::bindOperations(OperationTable& t) { t.add("StartGameAgain", &GameCompleted::StartGameAgain); }

void GameCompleted::StartGameAgain() { scenes().load(scene::mainMenu); }

} // namespace dt
