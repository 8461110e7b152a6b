#pragma once

#include "platform/ui/ui_effect.h"

#include <cstddef>
#include <string>

namespace dt {

// Draws the Text on the same object one character at a time, in real seconds
// so a paused game still reads on. The Text keeps its whole content; only
// what is drawn grows. A new content starts a new reveal, and so does
// becoming active.
class TextReveal : public UiEffect {
public:
    float charactersPerSecond = 40.0f;

    void restart();
    // Everything at once, as a tap on a dialogue line does.
    void finish();
    bool finished() const;
    // The part of the Text to draw now.
    std::string shown() const;

protected:
    void onEnable() override { restart(); }
    void onFrame() override;

private:
    const std::string& content() const;
    void followContent();

    std::string seen_;
    float elapsed_ = 0.0f;
    bool finished_ = false;
};

// The first `characters` characters of UTF-8 `text`, never cutting one in two.
std::string firstCharacters(const std::string& text, std::size_t characters);

} // namespace dt
