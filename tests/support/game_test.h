#pragma once

#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace dt::test {

// What every game test stands on: a running engine, its world, time in frames
// of 1/60 s and the plain objects fixtures build on.
class GameTest : public ::testing::Test {
protected:
    void frame() { playFrames(engine, 1); }
    void frames(int count) { playFrames(engine, count); }
    void advance(float seconds) { runFor(engine, seconds); }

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
