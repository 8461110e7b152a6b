#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace dt {

class AudioSource;
class Text;

// One reward figure that counts up to its target on screen, ticking on every
// counting frame. A count goes on from the value shown: a total raised again
// (the doubled reward) climbs from itself instead of dropping to 0 first.
class ScoreCounter1 : public Component {
public:
    // Seconds one count-up takes.
    float duration = 0.5f;
    Ref<Text> Counter;
    Ref<AudioSource> tiksound;

    // Counts from the value shown towards `target`, dropping any count still running.
    void DesireValue(int target);
    // Shows `value` at once, where the next count starts; a new result starts at 0.
    void showNow(int value);

private:
    Routine CountTo(int target);
    void show();

    int score = 0;
};

} // namespace dt
