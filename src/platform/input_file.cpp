#include "platform/input_file.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <streambuf>

namespace dt {

// Reads the descriptor through a fixed buffer, and no further than its bound.
class InputFile::Buffer : public std::streambuf {
public:
    Buffer(int fd, std::uintmax_t maxBytes) : fd_(fd), left_(maxBytes) {}
    ~Buffer() override { ::close(fd_); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (left_ == 0)
            return traits_type::eof();
        const std::size_t want = static_cast<std::size_t>(std::min<std::uintmax_t>(left_, chunk_.size()));
        ssize_t got;
        do
            got = ::read(fd_, chunk_.data(), want);
        while (got < 0 && errno == EINTR);
        if (got <= 0)
            return traits_type::eof();
        left_ -= static_cast<std::uintmax_t>(got);
        setg(chunk_.data(), chunk_.data(), chunk_.data() + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    int fd_;
    std::uintmax_t left_;
    std::array<char, 64 * 1024> chunk_{};
};

InputFile::InputFile(std::unique_ptr<Buffer> buffer) : buffer_(std::move(buffer)), stream_(buffer_.get()) {}

InputFile::~InputFile() = default;

std::unique_ptr<InputFile> InputFile::open(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                           std::string& problem)
{
    // Looked at before opening, so that no device is ever opened; the open
    // itself cannot wait either, in case a FIFO took the file's place since.
    struct stat before {};
    if (::stat(file.c_str(), &before) != 0) {
        problem = fmt::format("cannot be read ({})", std::strerror(errno));
        return nullptr;
    }
    if (!S_ISREG(before.st_mode)) {
        problem = "not a regular file";
        return nullptr;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        problem = fmt::format("cannot be read ({})", std::strerror(errno));
        return nullptr;
    }
    auto buffer = std::make_unique<Buffer>(fd, maxBytes);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        problem = "not a regular file";
        return nullptr;
    }
    if (static_cast<std::uintmax_t>(opened.st_size) > maxBytes) {
        problem = fmt::format("larger than {} bytes", maxBytes);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::unique_ptr<InputFile>(new InputFile(std::move(buffer)));
}

std::optional<std::string> readInputFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                         std::string& problem)
{
    auto in = InputFile::open(file, maxBytes, problem);
    if (!in)
        return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in->stream()), std::istreambuf_iterator<char>()};
    return text;
}

LineRead readLine(std::istream& in, std::string& line, std::size_t maxLength)
{
    line.clear();
    std::streambuf& buffer = *in.rdbuf();
    using Traits = std::streambuf::traits_type;
    for (Traits::int_type c = buffer.sbumpc();; c = buffer.sbumpc()) {
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(std::ios::eofbit);
            if (line.empty())
                return LineRead::End;
            break;
        }
        if (c == '\n')
            break;
        // One more than the bound, for the '\r' of a line of exactly maxLength.
        if (line.size() > maxLength)
            return LineRead::TooLong;
        line.push_back(Traits::to_char_type(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line.size() > maxLength ? LineRead::TooLong : LineRead::Line;
}

} // namespace dt
