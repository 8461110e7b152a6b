#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <vector>

namespace dt {

class AudioSource;
class Text;

// What the player hears and sees as his ride passes a route checkpoint: a
// chime, and on every HUD "Checkpoint 2/4" for a moment.
class CheckpointNotice : public Component {
public:
    Ref<AudioSource> chime;
    // One line on each HUD (on foot, car, bike); hidden between notices.
    std::vector<Ref<Text>> lines;
    float showSeconds = 2.0f;

    static inline Ref<CheckpointNotice> Instance;

    void announce(int passed, int of);

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void showLines(bool shown);

    float left_ = 0.0f;
};

} // namespace dt
