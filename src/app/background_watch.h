#pragma once

#include <optional>

union SDL_Event;

namespace dt {

// Whether the application is in the background, from SDL's events: a phone
// sending it there or bringing it back, or on the desktop its window
// minimised or without focus (it is back once restored and focused).
class BackgroundWatch {
public:
    // The new state when `event` changes it.
    std::optional<bool> handle(const SDL_Event& event);
    bool inBackground() const { return phone_ || minimised_ || unfocused_; }

private:
    bool phone_ = false;
    bool minimised_ = false;
    bool unfocused_ = false;
};

} // namespace dt
