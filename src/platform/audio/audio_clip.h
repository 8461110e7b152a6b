#pragma once

#include <string>
#include <vector>

namespace dt {

// A sound as content names it. The desktop front end fills in the samples; the
// runtime itself only needs the length.
struct AudioClip {
    std::string name{};
    float length = 0.0f; // seconds
    std::vector<float> samples{};
    int sampleRate = 44100;
};

} // namespace dt
