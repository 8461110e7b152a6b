#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/component.h"

#include <memory>

namespace dt {

// Plays one clip from its object. The playhead runs on real time, so sounds go
// on while the game is paused through the time scale; disabling the source or
// deactivating its object stops it.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

    // A new clip stops the old one.
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    float volume() const { return volume_; }
    // Clamped to 0..1.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Starts the clip every time the source becomes enabled.
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool play) { playOnEnable_ = play; }

    // From the start, also when already playing. Called while building, it
    // starts once the source goes live. Without a clip, or while the source is
    // disabled or its object inactive, it is logged and ignored.
    void play();
    void stop();
    bool isPlaying() const;
    // Seconds into the clip; 0 when stopped.
    float time() const { return playhead_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;

    // Moves the playhead; a clip that is not looping stops at its end.
    void advance(float realDelta);

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnEnable_ = false;
    bool playing_ = false;
    float playhead_ = 0.0f;
};

} // namespace dt
