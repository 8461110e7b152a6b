#include "content/sounds.h"

#include "platform/audio/audio_source.h"
#include "platform/audio_clips/clip_library.h"
#include "platform/engine.h"

#include <map>

namespace dt {

namespace {

// Which synthesized clip voices each of the game's sounds.
std::shared_ptr<const AudioClip> voiceOf(const std::string& name)
{
    static const std::map<std::string, std::shared_ptr<const AudioClip> (*)()> voices = {
        {"ButtonClick", clips::click},
        {"Tick", clips::click},
        {"tick", clips::click},
        {"coin", clips::coin},
        {"cash", clips::coin},
        {"bonus", clips::coin},
        {"levelup", clips::coin},
        {"win", clips::coin},
        {"Punch", clips::punch},
        {"Kick", clips::punch},
        {"Footstep", clips::click},
        {"EnemyHurt", clips::punch},
        {"PlayerHurt", clips::punch},
        {"GunShot", clips::pistolShot},
        {"EnemyGunShot", clips::pistolShot},
        {"Shot", clips::rifleShot},
        {"Explosion", clips::explosion},
        {"Engine", clips::engineHum},
        {"music", clips::musicLoop},
        {"MenuTheme", clips::musicLoop},
        {"loss", clips::siren},
    };
    auto it = voices.find(name);
    return it == voices.end() ? nullptr : it->second();
}

} // namespace

std::shared_ptr<const AudioClip> soundClip(const std::string& name, float seconds)
{
    // Clips are shared by every source that plays them; a sound without a
    // voice of its own stays silent for its length.
    static std::map<std::string, std::shared_ptr<const AudioClip>> clips;
    // A new name gets a null entry here, and the reference lets the lines below fill it in place.
    auto& clip = clips[name];
    if (!clip)
        clip = voiceOf(name);
    // `seconds` counts only here, on the first request for an unvoiced name; later calls get the
    // cached clip with its first length.
    if (!clip)
        clip = std::make_shared<const AudioClip>(AudioClip{name, seconds, {}, 44100});
    return clip;
}

AudioSource& soundSource(const std::string& objectName, SceneObject& parent, const std::string& clip, float seconds,
                         bool loop)
{
    auto& source = parent.world().create(objectName, &parent).add<AudioSource>(soundClip(clip, seconds));
    source.setLoop(loop);
    return source;
}

} // namespace dt
