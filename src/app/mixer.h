#pragma once

#include "platform/audio/audio_clip.h"

#include <span>
#include <unordered_map>
#include <vector>

namespace dt {

// One sound the game is playing, as the mixer sees it this frame.
struct Voice {
    // Follows the same sound from frame to frame (its audio source).
    const void* id;
    const AudioClip* clip;
    // Where the game says the clip is, seconds.
    float playhead;
    float volume;
    bool loop;
};

// Adds the game's playing sounds into mono samples at the output rate. Each
// voice keeps its own read position, so sound runs on smoothly from one call
// to the next however the frames fall; it follows the game's playhead when a
// sound is new, restarts, or has drifted more than `resyncSeconds` from it.
class Mixer {
public:
    static constexpr float resyncSeconds = 0.3f;

    explicit Mixer(int outputRate) : outputRate_(outputRate) {}

    // Overwrites `out` with the mix, clamped to -1..1.
    void mix(const std::vector<Voice>& voices, std::span<float> out);

private:
    struct Cursor {
        const AudioClip* clip;
        // In samples of the clip.
        double position;
        float lastPlayhead;
    };

    Cursor& follow(const Voice& voice);

    int outputRate_;
    std::unordered_map<const void*, Cursor> cursors_;
};

} // namespace dt
