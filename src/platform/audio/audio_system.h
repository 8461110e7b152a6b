#pragma once

#include <functional>
#include <vector>

namespace dt {

class AudioSource;
struct AudioClip;

// One sound the mixer has to render this frame.
struct PlayingSound {
    const AudioSource& source;
    const AudioClip& clip;
    float playhead;
    float volume;
};

// Moves the playheads of the enabled audio sources in real time. Sources join
// in onEnable and leave in onDisable.
class AudioSystem {
public:
    AudioSystem() = default;
    AudioSystem(const AudioSystem&) = delete;

    void add(AudioSource& source);
    void remove(AudioSource& source);
    bool contains(const AudioSource& source) const;

    void update(float realDelta);

    // While the application is paused every sound holds its place: sources
    // still count as playing but nothing advances or reaches the mixer.
    void pauseAll(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    void forEachPlaying(const std::function<void(const PlayingSound&)>& fn) const;

private:
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
};

} // namespace dt
