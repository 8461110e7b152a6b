#pragma once

#include <functional>
#include <utility>

namespace dt {

// Game-wide static state (flags, counters) returns to its first value whenever a
// new game run starts, so runs and tests never see each other's leftovers.
void registerRunReset(std::function<void()> reset);
void resetRunStatics();

template <class T>
class RunStatic {
public:
    RunStatic() : RunStatic(T{}) {}
    RunStatic(T initial) : initial_(initial), value_(std::move(initial))
    {
        registerRunReset([this] { value_ = initial_; });
    }
    RunStatic(const RunStatic&) = delete;

    operator const T&() const { return value_; }
    const T& value() const { return value_; }
    T& value() { return value_; }
    const T* operator->() const { return &value_; }
    T* operator->() { return &value_; }

    RunStatic& operator=(T value)
    {
        value_ = std::move(value);
        return *this;
    }
    RunStatic& operator+=(const T& d) requires requires(T t) { t += d; }
    {
        value_ += d;
        return *this;
    }
    RunStatic& operator-=(const T& d) requires requires(T t) { t -= d; }
    {
        value_ -= d;
        return *this;
    }
    RunStatic& operator++() requires requires(T t) { ++t; }
    {
        ++value_;
        return *this;
    }
    T operator++(int) requires requires(T t) { t++; }
    {
        return value_++;
    }

private:
    T initial_;
    T value_;
};

} // namespace dt
