#pragma once

#include "platform/audio/audio_clip.h"

#include <memory>
#include <string>

namespace dt {

class AudioSource;
class SceneObject;

// The game's sound clips by name; the desktop front end gives them their samples.
std::shared_ptr<const AudioClip> soundClip(const std::string& name, float seconds);

// An object carrying one audio source with that clip.
AudioSource& soundSource(const std::string& objectName, SceneObject& parent, const std::string& clip, float seconds,
                         bool loop = false);

} // namespace dt
