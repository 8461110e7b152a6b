#pragma once

#include "platform/audio/audio_source.h"
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace dt::test {

inline constexpr float frameSeconds = 1.0f / 60;

// Whole frames of 1/60 s in `seconds`, to the nearest frame.
inline int framesIn(float seconds) { return static_cast<int>(std::lround(seconds / frameSeconds)); }

// What every game test stands on: a running engine, its world, time in frames
// of 1/60 s and the plain objects fixtures build on.
class GameTest : public ::testing::Test {
protected:
    void frame() { engine.frame(frameSeconds); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    void advance(float seconds) { frames(framesIn(seconds)); }

    SceneObject& place(const std::string& name, glm::vec3 position = {}, SceneObject* parent = nullptr)
    {
        SceneObject& o = world.create(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    SceneObject& hidden(const std::string& name, SceneObject* parent = nullptr)
    {
        SceneObject& o = world.create(name, parent);
        o.setActive(false);
        return o;
    }
    static std::shared_ptr<const AudioClip> clip(float length = 10.0f)
    {
        return std::make_shared<const AudioClip>(AudioClip{.name = "Clip", .length = length});
    }
    AudioSource& sound(const std::string& name, float length = 5.0f)
    {
        return world.create(name).add<AudioSource>(clip(length));
    }

    Engine engine{};
    World& world = engine.world();
};

} // namespace dt::test
