#pragma once

#include "platform/ui/ui_effect.h"

#include <cstddef>
#include <string>

namespace dt {

// Shows the Text on the same object one character at a time, in real
// seconds so a paused game still reads on. Whatever writes the Text starts a
// new reveal of what it wrote; becoming active starts the current one again.
class TextReveal : public UiEffect {
public:
    float charactersPerSecond = 40.0f;

    void restart();
    // Everything at once, as a tap on a dialogue line does.
    void finish();
    bool finished() const { return shown_.size() == full_.size(); }
    const std::string& fullText() const { return full_; }

protected:
    void onEnable() override { restart(); }
    void onFrame() override;

private:
    void takeNewText();
    void show(std::size_t characters);

    std::string full_;
    std::string shown_;
    float elapsed_ = 0.0f;
};

// The first `characters` characters of UTF-8 `text`, never cutting one in two.
std::string firstCharacters(const std::string& text, std::size_t characters);

} // namespace dt
