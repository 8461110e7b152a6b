#include "app/recording.h"

#include "autoplay/autoplay.h"
#include "platform/input_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace dt {

namespace {

using Kind = InputFeed::Kind;

// Shortest text that reads back as the same float, so a replay feeds exactly what was fed.
std::string number(float value)
{
    // Left in the shortest form by giving to_chars neither a format nor a precision: 0.1f becomes
    // "0.1". Should the conversion fail, the result is an empty string.
    std::array<char, 32> text{};
    auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), ec == std::errc() ? end : text.data());
}

std::string point(glm::vec2 at) { return number(at.x) + " " + number(at.y); }

const char* kindWord(Kind kind)
{
    switch (kind) {
    case Kind::Axis:
        return "axis";
    case Kind::HoldAxis:
        return "hold";
    case Kind::ReleaseAxis:
        return "release";
    case Kind::TouchBegin:
        return "touch-begin";
    case Kind::TouchMove:
        return "touch-move";
    case Kind::TouchEnd:
        return "touch-end";
    case Kind::TouchCancel:
        return "touch-cancel";
    case Kind::Pointer:
        return "pointer";
    case Kind::PointerFollowsTouch:
        return "pointer-follows-touch";
    case Kind::ApplicationPause:
        return "application";
    }
    return "";
}

// Reads one line's words in order; every failure names what was expected.
class LineReader {
public:
    LineReader(const std::string& line, const std::string& where) : words_(line), where_(where) {}

    // Skips white space before the word, so extra blanks between words do no harm. A line that has
    // run out of words fails here.
    std::string word(const char* what)
    {
        std::string w;
        if (!(words_ >> w))
            fail(std::string("expected ") + what);
        return w;
    }
    template <class Number>
    Number whole(const char* what)
    {
        const std::string w = word(what);
        Number n{};
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
        // The number has to use up the whole word, so "12x" fails instead of reading as 12. A
        // value too large for Number sets ec, and a minus sign is refused for unsigned types.
        if (ec != std::errc() || end != w.data() + w.size())
            fail(std::string("expected ") + what + ", got \"" + w + "\"");
        return n;
    }
    float real(const char* what)
    {
        const std::string w = word(what);
        float n = 0.0f;
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
        // from_chars also accepts "inf" and "nan", so these are turned away separately before they
        // can reach the game as an input value.
        if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(n))
            fail(std::string("expected ") + what + ", got \"" + w + "\"");
        return n;
    }
    // The braces matter: a braced list is evaluated left to right, so x is read before y. Ordinary
    // call arguments would not promise that order.
    glm::vec2 point() { return {real("an x position"), real("a y position")}; }
    bool choice(const char* yes, const char* no)
    {
        const std::string w = word(yes);
        if (w != yes && w != no)
            fail(std::string("expected ") + yes + " or " + no + ", got \"" + w + "\"");
        return w == yes;
    }
    // The rest of the line: axis names may hold spaces ("Mouse X").
    std::string rest(const char* what)
    {
        std::string r;
        // Dropping the leading blanks first removes the separator after the previous word. With
        // nothing left on the line the string stays empty and the next check fails.
        std::getline(words_ >> std::ws, r);
        if (r.empty())
            fail(std::string("expected ") + what);
        return r;
    }
    // Called after the last expected word, so that a line with something left over is an error
    // rather than being half understood.
    void done()
    {
        std::string extra;
        if (words_ >> extra)
            fail("unexpected \"" + extra + "\" at the end of the line");
    }
    // Marked noreturn so that callers can use it as the last branch without returning a value
    // afterwards.
    [[noreturn]] void fail(const std::string& message) const { throw RecordingSyntaxError{where_ + ": " + message}; }

private:
    std::istringstream words_;
    std::string where_;
};

InputFeed readFeed(LineReader& line, const std::string& kind)
{
    InputFeed feed;
    if (kind == "axis" || kind == "hold") {
        feed.kind = kind == "axis" ? Kind::Axis : Kind::HoldAxis;
        feed.value = line.real("an axis value");
        feed.axis = line.rest("an axis name");
        return feed;
    }
    if (kind == "release") {
        feed.kind = Kind::ReleaseAxis;
        feed.axis = line.rest("an axis name");
        return feed;
    }
    if (kind == "touch-begin" || kind == "touch-move") {
        feed.kind = kind == "touch-begin" ? Kind::TouchBegin : Kind::TouchMove;
        feed.finger = line.whole<int>("a finger number");
        feed.position = line.point();
    } else if (kind == "touch-end" || kind == "touch-cancel") {
        feed.kind = kind == "touch-end" ? Kind::TouchEnd : Kind::TouchCancel;
        feed.finger = line.whole<int>("a finger number");
    } else if (kind == "pointer") {
        feed.kind = Kind::Pointer;
        feed.position = line.point();
        feed.on = line.choice("down", "up");
    } else if (kind == "pointer-follows-touch") {
        feed.kind = Kind::PointerFollowsTouch;
        feed.on = line.choice("on", "off");
    } else if (kind == "application") {
        feed.kind = Kind::ApplicationPause;
        feed.on = line.choice("background", "foreground");
    } else {
        line.fail("unknown input \"" + kind + "\"");
    }
    line.done();
    return feed;
}

long frameNumber(LineReader& line, const char* what)
{
    const long frame = line.whole<long>(what);
    if (frame > Recording::maxFrames)
        line.fail("frame " + std::to_string(frame) + " lies past the longest session, 24 hours (frame " +
                  std::to_string(Recording::maxFrames) + ")");
    return frame;
}

// Serves both the header's screen line and a later resize, so the two accept the same sizes. The
// caller has read the word "screen" already.
ScreenSize readScreenSize(LineReader& line)
{
    ScreenSize size;
    size.width = line.whole<int>("a screen width");
    size.height = line.whole<int>("a screen height");
    if (size.width < 1 || size.height < 1)
        line.fail("the screen needs a size of at least 1 by 1");
    line.done();
    return size;
}

} // namespace

// Ends each of its three lines with a newline, unlike feedLine and endLine, whose callers add
// their own.
std::string recordingHeader(std::uint32_t seed, int screenWidth, int screenHeight)
{
    return "downtown-replay " + std::to_string(Recording::version) + "\nseed " + std::to_string(seed) + "\nscreen " +
           std::to_string(screenWidth) + " " + std::to_string(screenHeight) + "\n";
}

std::string feedLine(const RecordedFeed& recorded)
{
    if (const auto* start = std::get_if<LevelStart>(&recorded.what))
        return std::to_string(recorded.frame) + " level " +
               (start->level == kitDistrictLevel ? std::string("kit") : std::to_string(start->level));
    if (const auto* size = std::get_if<ScreenSize>(&recorded.what))
        return std::to_string(recorded.frame) + " screen " + std::to_string(size->width) + " " +
               std::to_string(size->height);
    const InputFeed& f = std::get<InputFeed>(recorded.what);
    std::string line = std::to_string(recorded.frame) + " " + kindWord(f.kind);
    switch (f.kind) {
    case Kind::Axis:
    case Kind::HoldAxis:
        return line + " " + number(f.value) + " " + f.axis;
    case Kind::ReleaseAxis:
        return line + " " + f.axis;
    case Kind::TouchBegin:
    case Kind::TouchMove:
        return line + " " + std::to_string(f.finger) + " " + point(f.position);
    case Kind::TouchEnd:
    case Kind::TouchCancel:
        return line + " " + std::to_string(f.finger);
    case Kind::Pointer:
        return line + " " + point(f.position) + (f.on ? " down" : " up");
    case Kind::PointerFollowsTouch:
        return line + (f.on ? " on" : " off");
    case Kind::ApplicationPause:
        return line + (f.on ? " background" : " foreground");
    }
    return line;
}

std::string endLine(long frame) { return "end " + std::to_string(frame); }

Recording parseRecording(std::istream& in, const std::string& fileName)
{
    Recording recording;
    std::string text;
    int number = 0;
    bool ended = false;
    auto where = [&] { return fileName + ":" + std::to_string(number); };
    // False at the end of the file.
    auto nextLine = [&] {
        const LineRead read = readLine(in, text, Recording::maxLineLength);
        if (read == LineRead::End)
            return false;
        ++number;
        if (read == LineRead::TooLong)
            throw RecordingSyntaxError{where() + (number == 1 ? ": not a replay" : "") + ": a line longer than " +
                                       std::to_string(Recording::maxLineLength) + " characters"};
        return true;
    };
    auto next = [&](const char* what) -> LineReader {
        if (!nextLine())
            throw RecordingSyntaxError{fileName + ":" + std::to_string(number + 1) + ": expected " + what +
                                       ", the file ends"};
        return LineReader(text, where());
    };

    LineReader magic = next("the line \"downtown-replay 1\"");
    if (magic.word("\"downtown-replay\"") != "downtown-replay")
        magic.fail("not a replay: expected \"downtown-replay 1\"");
    if (const int version = magic.whole<int>("a version number"); version != Recording::version)
        magic.fail("replay version " + std::to_string(version) + " is not known (this game reads version " +
                   std::to_string(Recording::version) + ")");
    magic.done();
    LineReader seed = next("\"seed N\"");
    if (seed.word("\"seed\"") != "seed")
        seed.fail("expected \"seed N\"");
    recording.seed = seed.whole<std::uint32_t>("a seed from 0 to 4294967295");
    seed.done();
    LineReader screen = next("\"screen WIDTH HEIGHT\"");
    if (screen.word("\"screen\"") != "screen")
        screen.fail("expected \"screen WIDTH HEIGHT\"");
    const ScreenSize first = readScreenSize(screen);
    recording.screenWidth = first.width;
    recording.screenHeight = first.height;

    long lastFrame = 0;
    while (nextLine()) {
        LineReader line(text, where());
        if (text.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (ended)
            line.fail("nothing may follow the \"end\" line");
        std::istringstream first(text);
        std::string head;
        first >> head;
        if (head == "end") {
            line.word("\"end\"");
            recording.endFrame = frameNumber(line, "the frame the session ended before");
            if (recording.endFrame < lastFrame)
                line.fail("the session cannot end before frame " + std::to_string(lastFrame) + " of its last input");
            line.done();
            ended = true;
            continue;
        }
        const long frame = frameNumber(line, "a frame number or \"end\"");
        if (frame < lastFrame)
            line.fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
        lastFrame = frame;
        const std::string kind = line.word("an input kind");
        if (kind == "level") {
            const std::string text = line.word("a level, 0 to 14 or kit");
            auto level = autoplayLevel(text);
            if (!level)
                line.fail("expected a level, 0 to 14 or kit, got \"" + text + "\"");
            line.done();
            recording.feeds.push_back({frame, LevelStart{*level}});
        } else if (kind == "screen") {
            recording.feeds.push_back({frame, readScreenSize(line)});
        } else {
            recording.feeds.push_back({frame, readFeed(line, kind)});
        }
    }
    if (!ended)
        throw RecordingSyntaxError{fileName + ":" + std::to_string(number) +
                                   ": the recording has no \"end FRAME\" line (was the session cut short?)"};
    return recording;
}

Recording readRecording(const std::filesystem::path& file)
{
    std::string problem;
    auto in = InputFile::open(file, Recording::maxFileBytes, problem);
    if (!in)
        throw RecordingSyntaxError{file.string() + ": " + problem};
    return parseRecording(in->stream(), file.string());
}

} // namespace dt
