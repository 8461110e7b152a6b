#include "platform/ui/text_reveal.h"

#include "platform/engine.h"
#include "platform/ui/text.h"

#include <cmath>
#include <limits>

namespace dt {

std::string firstCharacters(const std::string& text, std::size_t characters)
{
    std::size_t end = 0;
    for (std::size_t counted = 0; end < text.size() && counted < characters; ++counted) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

void TextReveal::takeNewText()
{
    const Text* text = object().get<Text>();
    if (text && text->text != shown_) {
        full_ = text->text;
        elapsed_ = 0.0f;
    }
}

void TextReveal::restart()
{
    takeNewText();
    elapsed_ = 0.0f;
    show(0);
}

void TextReveal::finish()
{
    takeNewText();
    show(std::numeric_limits<std::size_t>::max());
}

void TextReveal::onFrame()
{
    takeNewText();
    if (finished())
        return;
    elapsed_ += gameClock().unscaledDeltaTime();
    show(static_cast<std::size_t>(std::floor(elapsed_ * std::max(charactersPerSecond, 0.0f))));
}

void TextReveal::show(std::size_t characters)
{
    shown_ = firstCharacters(full_, characters);
    if (Text* text = object().get<Text>())
        text->text = shown_;
}

} // namespace dt
