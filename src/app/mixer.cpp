/*
 * Mixes voices into one mono buffer, reading each clip at its own sample rate with linear
 * interpolation. For each usable voice, mix gets a cursor from follow, advances it across the
 * buffer and keeps it for the next call.
 */
#include "app/mixer.h"

#include <algorithm>
#include <cmath>

namespace dt {

Mixer::Cursor& Mixer::follow(const Voice& voice)
{
    const double rate = voice.clip->sampleRate;
    const double playheadSamples = voice.playhead * rate;
    auto found = cursors_.find(voice.id);
    if (found == cursors_.end() || found->second.clip != voice.clip)
        return cursors_[voice.id] = {voice.clip, playheadSamples, voice.playhead};
    Cursor& cursor = found->second;
    // A one-shot's playhead going backward means it was started again, even when the jump is
    // smaller than the drift limit.
    bool restarted = !voice.loop && voice.playhead < cursor.lastPlayhead;
    double drift = std::abs(cursor.position - playheadSamples);
    if (voice.loop && !voice.clip->samples.empty()) {
        // On a loop the distance is taken the short way round. In a clip of 1000 samples,
        // positions 990 and 10 differ by 980, and min(980, 20) gives 20, so wrapping does not
        // count as drift.
        double length = static_cast<double>(voice.clip->samples.size());
        drift = std::fmod(drift, length);
        drift = std::min(drift, length - drift);
    }
    if (restarted || drift > resyncSeconds * rate)
        cursor.position = playheadSamples;
    cursor.lastPlayhead = voice.playhead;
    return cursor;
}

void Mixer::mix(const std::vector<Voice>& voices, std::span<float> out)
{
    std::ranges::fill(out, 0.0f);
    std::unordered_map<const void*, Cursor> kept;
    for (const Voice& voice : voices) {
        if (!voice.clip || voice.clip->samples.empty() || voice.clip->sampleRate <= 0)
            continue;
        Cursor& cursor = follow(voice);
        const std::vector<float>& samples = voice.clip->samples;
        const double length = static_cast<double>(samples.size());
        // A 22050 Hz clip played at 44100 Hz advances half a sample per output sample.
        const double step = static_cast<double>(voice.clip->sampleRate) / outputRate_;
        for (float& o : out) {
            if (voice.loop)
                cursor.position = std::fmod(cursor.position, length);
            else if (cursor.position >= length)
                break;
            auto i = static_cast<std::size_t>(cursor.position);
            double between = cursor.position - static_cast<double>(i);
            // The last sample blends into the first on a loop, and into itself on a one-shot.
            std::size_t next = i + 1 < samples.size() ? i + 1 : (voice.loop ? 0 : i);
            o += voice.volume * static_cast<float>(samples[i] * (1.0 - between) + samples[next] * between);
            cursor.position += step;
        }
        kept.insert({voice.id, cursor});
    }
    // Sounds that stopped playing are forgotten.
    cursors_ = std::move(kept);
    for (float& o : out)
        o = std::clamp(o, -1.0f, 1.0f);
}

} // namespace dt
