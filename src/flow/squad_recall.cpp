#include "flow/squad_recall.h"

#include "game/vocabulary.h"
#include "platform/engine.h"

namespace dt {

namespace {
constexpr float lookInterval = 0.5f;
} // namespace

void SquadRecall::bindOperations(OperationTable& t) { t.add("Leave", &SquadRecall::Leave); }

bool SquadRecall::squadGone() const { return !world().findWithTag(squadTag) && !object().compareTag(tag::Player); }

void SquadRecall::onFrame()
{
    untilLook_ -= gameClock().deltaTime();
    if (untilLook_ > 0.0f || isInvoking("Leave"))
        return;
    untilLook_ = lookInterval;
    if (squadGone())
        invoke("Leave", leaveDelay);
}

// An officer who turned up meanwhile keeps it here.
void SquadRecall::Leave()
{
    if (squadGone())
        world().destroy(object());
}

} // namespace dt
