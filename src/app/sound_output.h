#pragma once

#include "app/mixer.h"

#include <cstdint>
#include <vector>

namespace dt {

class AudioSystem;
class Log;

// The audio device: every frame it tops up SDL's queue with the mix of the
// game's playing sources, a few frames ahead. Without a sound card it falls
// back to SDL's "dummy" driver, and with no driver at all it stays silent;
// sound never stops the game.
class SoundOutput {
public:
    static constexpr int sampleRate = 44100;
    // How much sound is kept queued: enough to ride over a slow frame.
    static constexpr float aheadSeconds = 0.06f;

    explicit SoundOutput(Log& log);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    void update(const AudioSystem& audio);
    // Drops what is queued ahead, so sound stops now rather than when it runs out.
    void silence();
    bool open() const { return device_ != 0; }

private:
    std::uint32_t device_ = 0;
    // Started by hand when the system's own driver had no device.
    bool dummyDriver_ = false;
    Mixer mixer_{sampleRate};
    std::vector<Voice> voices_;
    std::vector<float> buffer_;
};

} // namespace dt
