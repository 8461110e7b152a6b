#include "flow/score_counter1.h"

#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <string>

namespace dt {

void ScoreCounter1::DesireValue(int target)
{
    stopRoutines();
    startRoutine(CountTo(target));
}

void ScoreCounter1::showNow(int value)
{
    stopRoutines();
    score = value;
    show();
}

Routine ScoreCounter1::CountTo(int target)
{
    const int start = score;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        float progress = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Toward 200, halfway through the duration shows 100.
        score = static_cast<int>(static_cast<float>(start) + static_cast<float>(target - start) * progress);
        show();
        if (AudioSource* tick = tiksound.get())
            tick->play();
        co_await NextFrame{};
        elapsed += gameClock().deltaTime();
    }
    // The loop ends before progress reaches 1, so the exact target is set here; a duration of 0
    // comes straight to this line.
    score = target;
    show();
}

void ScoreCounter1::show()
{
    if (Text* text = Counter.get())
        text->text = std::to_string(score);
}

} // namespace dt
