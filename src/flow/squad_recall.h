#pragma once

#include "game/vocabulary.h"
#include "platform/component.h"

#include <string>

namespace dt {

// On a police car: it came for a squad, and drives off a few seconds after
// the last officer is gone, so the next crime gets a car again even when the
// player never came near this one. A car the player has taken stays his.
class SquadRecall : public Component {
public:
    static void bindOperations(OperationTable& t);

    std::string squadTag = tag::Police;
    float leaveDelay = 3.0f;

    void Leave();

protected:
    void onFrame() override;

private:
    bool squadGone() const;

    // The squad is looked for about twice a second, not every frame.
    float untilLook_ = 0.0f;
};

} // namespace dt
