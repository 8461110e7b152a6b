#include "flow/hitand_run.h"

#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"

#include <algorithm>
#include <string>

namespace dt {

namespace {
constexpr int hitsToComplete = 3;
constexpr float completionDelay = 1.0f;
} // namespace

void HitandRun::bindOperations(OperationTable& t) { t.add("LevelCompleteDelay", &HitandRun::LevelCompleteDelay); }

HitandRun::Contact* HitandRun::contactOf(const SceneObject& bumper)
{
    auto it =
        std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.bumper.get() == &bumper; });
    return it == contacts_.end() ? nullptr : &*it;
}

// A bumper switched off inside leaves no exit behind.
void HitandRun::forgetGone()
{
    std::erase_if(contacts_, [](const Contact& c) { return !c.bumper || !c.bumper->activeInHierarchy(); });
}

void HitandRun::onTriggerEnter(Collider& other)
{
    SceneObject& bumper = other.object();
    if (!bumper.compareTag(tag::HitAndRun))
        return;
    forgetGone();
    if (Contact* contact = contactOf(bumper)) {
        ++contact->volumes;
        return;
    }
    contacts_.push_back({Ref<SceneObject>(bumper), 1});
    ++HitCounter;
    if (HitCounter == hitsToComplete)
        invoke("LevelCompleteDelay", completionDelay);
    debugLog().write("Total Hits" + std::to_string(HitCounter));
}

void HitandRun::onTriggerExit(Collider& other)
{
    Contact* contact = contactOf(other.object());
    if (contact && --contact->volumes <= 0)
        std::erase_if(contacts_, [](const Contact& c) { return c.volumes <= 0; });
}

void HitandRun::LevelCompleteDelay()
{
    if (GameController* controller = GameController::Instance.get())
        controller->Scess();
}

} // namespace dt
