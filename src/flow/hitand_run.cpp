/*
 * Counts trigger entries by objects tagged HitAndRun and, on the third, schedules completion
 * through GameController::Scess.
 */
#include "flow/hitand_run.h"

#include "flow/game_controller.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"

#include <string>

namespace dt {

namespace {
constexpr int hitsToComplete = 3;
constexpr float completionDelay = 1.0f;
} // namespace

void HitandRun::bindOperations(OperationTable& t) { t.add("LevelCompleteDelay", &HitandRun::LevelCompleteDelay); }

void HitandRun::onTriggerEnter(Collider& other)
{
    if (!other.object().compareTag("HitAndRun"))
        return;
    ++HitCounter;
    // Tested for equality so that a fourth hit, during the delay or after it, does not schedule
    // completion again.
    if (HitCounter == hitsToComplete)
        invoke("LevelCompleteDelay", completionDelay);
    debugLog().write("Total Hits" + std::to_string(HitCounter));
}

void HitandRun::LevelCompleteDelay()
{
    if (GameController* controller = GameController::Instance.get())
        controller->Scess();
}

} // namespace dt
