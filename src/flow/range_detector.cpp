#include "flow/range_detector.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"

namespace dt {

namespace {
constexpr float removalDelay = 3.0f;
} // namespace

void RangeDetector::bindOperations(OperationTable& t) { t.add("DestroyPolice", &RangeDetector::DestroyPolice); }

void RangeDetector::onTriggerExit(Collider& other)
{
    // Coming back in time does not call it off.
    if (other.object().compareTag(tag::Player))
        invoke("DestroyPolice", removalDelay);
}

void RangeDetector::DestroyPolice()
{
    if (SceneObject* unit = object().parent())
        world().destroy(*unit);
}

} // namespace dt
