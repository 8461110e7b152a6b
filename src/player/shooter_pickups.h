#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class AudioSource;

// What the kit player walks into: cash pays 20 coins, the level's end point
// ("CompletePoint") completes it once.
class ShooterPickups : public Component {
public:
    static constexpr int cashValue = 20;

    Ref<AudioSource> CashPickUp;

protected:
    void onTriggerEnter(Collider& other) override;

private:
    bool completed_ = false;
};

} // namespace dt
