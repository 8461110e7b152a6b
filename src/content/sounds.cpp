#include "content/sounds.h"

#include "platform/audio/audio_source.h"
#include "platform/engine.h"

#include <map>

namespace dt {

std::shared_ptr<const AudioClip> soundClip(const std::string& name, float seconds)
{
    // Clips are shared by every source that plays them.
    static std::map<std::string, std::shared_ptr<const AudioClip>> clips;
    auto& clip = clips[name];
    if (!clip)
        clip = std::make_shared<const AudioClip>(AudioClip{name, seconds, {}, 44100});
    return clip;
}

AudioSource& soundSource(const std::string& objectName, SceneObject& parent, const std::string& clip, float seconds,
                         bool loop)
{
    auto& source = world().create(objectName, &parent).add<AudioSource>(soundClip(clip, seconds));
    source.setLoop(loop);
    return source;
}

} // namespace dt
