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
    static void bindOperations(OperationTable& table);

    float charactersPerSecond = 40.0f;
    // A long content speeds up to be whole after this many seconds, so it
    // still reads in full for a while before it is replaced; 0 sets no limit.
    float longestSeconds = 0.0f;

    void restart();
    // Everything at once, as a tap on a dialogue line does.
    void finish();
    void Finish() { finish(); }
    bool finished() const;
    // The part of the Text to draw now.
    std::string shown() const;

protected:
    void onEnable() override { restart(); }
    void onFrame() override;

private:
    const std::string& content() const;
    float speed() const;
    void followContent();

    std::string seen_;
    float elapsed_ = 0.0f;
    bool finished_ = false;
};

// The first `characters` characters of UTF-8 `text`, never cutting one in two.
std::string firstCharacters(const std::string& text, std::size_t characters);

} // namespace dt
