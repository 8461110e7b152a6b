#pragma once

#include "platform/component.h"

namespace dt {

// A target that completes the level once it has been run into three times.
class HitandRun : public Component {
public:
    static void bindOperations(OperationTable& t);

    void LevelCompleteDelay();

protected:
    void onTriggerEnter(Collider& other) override;

private:
    int HitCounter = 0;
};

} // namespace dt
