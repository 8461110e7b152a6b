#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace dt {

// A file the game reads: settings, scenario scripts, recordings, caches.
// Only a regular file is opened. A FIFO would hold the open until a writer
// comes, and a device such as /dev/zero never ends, so opening never waits
// and reading stops at a bound even if the file grows meanwhile.
class InputFile {
public:
    // Null, with `problem` set ("not a regular file", "larger than N bytes",
    // "cannot be read (why)"), when the file cannot be used.
    static std::unique_ptr<InputFile> open(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                           std::string& problem);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::istream& stream() { return stream_; }

private:
    class Buffer;
    explicit InputFile(std::unique_ptr<Buffer> buffer);

    std::unique_ptr<Buffer> buffer_;
    std::istream stream_;
};

// The whole text of a file, as InputFile opens it; empty with `problem` set.
std::optional<std::string> readInputFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                         std::string& problem);

enum class LineRead { Line, End, TooLong };

// The next line without its end: "\n" or "\r\n" (a file written on Windows
// reads as the same lines). A line longer than `maxLength` is not read on:
// TooLong leaves the stream in its middle.
LineRead readLine(std::istream& in, std::string& line, std::size_t maxLength);

} // namespace dt
