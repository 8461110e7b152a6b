#pragma once

#include "game/vocabulary.h"
#include "platform/component.h"

namespace dt {

// The game-completed screen: its button goes back to the main menu.
class GameCompleted : public Component {
public:
    static void bindOperations(OperationTable& t);

    void StartGameAgain();
};

} // namespace dt
