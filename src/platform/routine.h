#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace dt {

// A timed routine: a coroutine of a component that waits seconds of scaled game
// time or one frame between its steps.
//
//   Routine Splash::fill() {
//       for (int step = 0; step < 200; ++step) { co_await Wait{0.05f}; ... }
//   }
//   startRoutine(fill());
class Routine {
public:
    struct promise_type {
        float waitSeconds = 0.0f;
        bool waitFrame = false;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine()
    {
        if (handle_)
            handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// co_await Wait{seconds}: resume after that much scaled game time.
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept
    {
        h.promise().waitSeconds = seconds;
        h.promise().waitFrame = false;
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept
    {
        h.promise().waitSeconds = 0.0f;
        h.promise().waitFrame = true;
    }
    void await_resume() const noexcept {}
};

} // namespace dt
