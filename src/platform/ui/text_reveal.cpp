#include "platform/ui/text_reveal.h"

#include "platform/engine.h"
#include "platform/ui/text.h"

#include <cmath>

namespace dt {

std::string firstCharacters(const std::string& text, std::size_t characters)
{
    std::size_t end = 0;
    for (std::size_t counted = 0; end < text.size() && counted < characters; ++counted) {
        ++end;
        // Bytes of the form 10xxxxxx continue a character, so they are taken along: two characters
        // of "aéb" are three bytes.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

void TextReveal::bindOperations(OperationTable& table) { table.add("Finish", &TextReveal::Finish); }

const std::string& TextReveal::content() const
{
    static const std::string none;
    const Text* text = object().get<Text>();
    return text ? text->text : none;
}

void TextReveal::followContent()
{
    if (content() != seen_) {
        seen_ = content();
        elapsed_ = 0.0f;
        finished_ = false;
    }
}

void TextReveal::restart()
{
    seen_ = content();
    elapsed_ = 0.0f;
    finished_ = false;
}

void TextReveal::finish()
{
    // Without this, new content would make the next onFrame clear finished_ again.
    followContent();
    finished_ = true;
}

void TextReveal::onFrame()
{
    followContent();
    if (!finished())
        elapsed_ += gameClock().unscaledDeltaTime();
}

std::string TextReveal::shown() const
{
    // Content written since the last frame starts from nothing.
    if (content() != seen_)
        return {};
    if (finished_)
        return seen_;
    auto count = static_cast<std::size_t>(std::floor(elapsed_ * speed()));
    return firstCharacters(seen_, count);
}

float TextReveal::speed() const
{
    const float plain = std::max(charactersPerSecond, 0.0f);
    if (longestSeconds <= 0.0f)
        return plain;
    std::size_t characters = 0;
    for (unsigned char byte : seen_)
        characters += (byte & 0xC0) != 0x80;
    return std::max(plain, static_cast<float>(characters) / longestSeconds);
}

bool TextReveal::finished() const { return content() == seen_ && (finished_ || shown().size() == seen_.size()); }

} // namespace dt
