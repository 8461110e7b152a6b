#include "flow/checkpoint_notice.h"

#include "platform/audio/audio_source.h"
#include "platform/clock.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <string>

namespace dt {

void CheckpointNotice::onCreate() { Instance = this; }

void CheckpointNotice::announce(int passed, int of)
{
    if (AudioSource* sound = chime.get())
        sound->play();
    const std::string line = of > 0 ? fmt::format("Checkpoint {}/{}", passed, of) : "Checkpoint";
    for (const Ref<Text>& ref : lines)
        if (Text* text = ref.get())
            text->text = line;
    showLines(true);
    left_ = showSeconds;
}

void CheckpointNotice::onFrame()
{
    if (left_ <= 0.0f)
        return;
    left_ -= gameClock().deltaTime();
    if (left_ <= 0.0f)
        showLines(false);
}

void CheckpointNotice::showLines(bool shown)
{
    for (const Ref<Text>& ref : lines)
        if (Text* text = ref.get())
            text->object().setActive(shown);
}

} // namespace dt
