#pragma once

#include <cstdint>

namespace dt {

// Game time. Frame time is real time (capped) times the time scale; physics
// runs in fixed steps of scaled time.
class Clock {
public:
    static constexpr float physicsStep = 0.02f;
    static constexpr float maxRealFrame = 1.0f / 3.0f;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Inside a physics step this is the physics step.
    float deltaTime() const { return inPhysics_ ? physicsStep * (timeScale_ > 0 ? 1.0f : 0.0f) : delta_; }
    float unscaledDeltaTime() const { return realDelta_; }
    double time() const { return time_; }
    double realTime() const { return realTime_; }
    std::uint64_t frameCount() const { return frame_; }

    // Driven by the engine.
    void beginFrame(float realSeconds)
    {
        realDelta_ = realSeconds > maxRealFrame ? maxRealFrame : (realSeconds < 0 ? 0 : realSeconds);
        delta_ = realDelta_ * timeScale_;
        time_ += delta_;
        realTime_ += realDelta_;
        ++frame_;
    }
    void setInPhysics(bool inPhysics) { inPhysics_ = inPhysics; }

private:
    float timeScale_ = 1.0f;
    float delta_ = 0.0f;
    float realDelta_ = 0.0f;
    double time_ = 0.0;
    double realTime_ = 0.0;
    std::uint64_t frame_ = 0;
    bool inPhysics_ = false;
};

} // namespace dt
