#pragma once

namespace dt {

// A vehicle a player rocket wears down: its own health drops by its own
// rocket damage. Vehicles sit above the player's code, so they implement this.
class RocketTarget {
public:
    virtual void TakeRocketHit() = 0;

protected:
    ~RocketTarget() = default;
};

} // namespace dt
