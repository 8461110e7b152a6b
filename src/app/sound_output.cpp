#include "app/sound_output.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/log.h"

#include <SDL.h>

#include <string>

namespace dt {

namespace {
SDL_AudioDeviceID openDevice()
{
    SDL_AudioSpec want{};
    want.freq = SoundOutput::sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    // No callback is given, so SDL plays what is queued. Allowing no format changes makes SDL
    // convert where needed, so the mixer can rely on this exact format.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    // SDL opens devices paused.
    if (device)
        SDL_PauseAudioDevice(device, 0);
    return device;
}
} // namespace

SoundOutput::SoundOutput(Log& log)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        device_ = openDevice();
    if (device_)
        return;
    // Copied now, because the SDL calls below can replace the error text.
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    dummyDriver_ = SDL_AudioInit("dummy") == 0;
    if (dummyDriver_)
        device_ = openDevice();
    log.write(device_ ? "No sound device (" + why + "): playing to the silent dummy device"
                      : "No sound at all (" + why + ")");
}

SoundOutput::~SoundOutput()
{
    if (device_)
        SDL_CloseAudioDevice(device_);
    // SDL_AudioInit() bypasses the subsystem count, so it needs its own counterpart.
    if (dummyDriver_)
        SDL_AudioQuit();
    else
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::silence()
{
    if (device_)
        SDL_ClearQueuedAudio(device_);
}

void SoundOutput::update(const AudioSystem& audio)
{
    if (!device_)
        return;
    const auto queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
    // About 2646 samples; with 2000 still queued, 646 are mixed.
    const auto wanted = static_cast<std::size_t>(aheadSeconds * sampleRate);
    if (queued >= wanted)
        return;
    // Voices point at live sources and clips, so they are gathered afresh for each mix.
    voices_.clear();
    audio.forEachPlaying([&](const PlayingSound& sound) {
        voices_.push_back({&sound.source, &sound.clip, sound.playhead, sound.volume, sound.source.loop()});
    });
    buffer_.resize(wanted - queued);
    mixer_.mix(voices_, buffer_);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

} // namespace dt
