#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace dt {

class AudioSource;
class Text;

// One reward figure that counts up from 0 to its target on screen, ticking on
// every counting frame.
class ScoreCounter1 : public Component {
public:
    // Seconds one count-up takes.
    float duration = 0.5f;
    Ref<Text> Counter;
    Ref<AudioSource> tiksound;

    // Starts again from 0 towards `target`, dropping any count still running.
    void DesireValue(int target);

private:
    Routine CountTo(int target);
    void show();

    int score = 0;
};

} // namespace dt
