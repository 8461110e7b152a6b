#pragma once

#include "platform/audio/audio_clip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dt::clips {

// Sounds made in code, so the game ships no audio files. Mono, 44 100 samples
// a second, peaks within -1..1. Each call gives the same clip, made on first use.

std::shared_ptr<const AudioClip> click();
std::shared_ptr<const AudioClip> coin();
std::shared_ptr<const AudioClip> punch();
std::shared_ptr<const AudioClip> pistolShot();
std::shared_ptr<const AudioClip> rifleShot();
std::shared_ptr<const AudioClip> explosion();
// These three loop without a seam: play them with the source's loop on.
std::shared_ptr<const AudioClip> engineHum();
std::shared_ptr<const AudioClip> siren();
std::shared_ptr<const AudioClip> musicLoop();

// The clips above by name ("Click", "Coin", "Punch", "PistolShot", "RifleShot",
// "Explosion", "EngineHum", "Siren", "MusicLoop"); null for any other name.
std::shared_ptr<const AudioClip> byName(std::string_view name);
std::vector<std::string> names();

} // namespace dt::clips
