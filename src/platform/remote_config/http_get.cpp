#include "platform/remote_config/http_get.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string_view>

namespace dt::remote_config {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Room for the status line and headers on top of the body.
constexpr std::size_t maxHeaderBytes = 16 * 1024;

struct Address {
    std::string host;
    std::string port = "80";
    std::string path = "/";
};

std::optional<Address> parseAddress(std::string_view address)
{
    constexpr std::string_view scheme = "http://";
    if (!address.starts_with(scheme))
        return std::nullopt;
    address.remove_prefix(scheme.size());
    Address out;
    std::size_t slash = address.find('/');
    std::string_view authority = address.substr(0, slash);
    if (slash != std::string_view::npos)
        out.path = std::string(address.substr(slash));
    std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
        out.port = std::string(authority.substr(colon + 1));
        authority = authority.substr(0, colon);
    }
    out.host = std::string(authority);
    if (out.host.empty() || out.port.empty() || out.path.find_first_of("\r\n ") != std::string::npos)
        return std::nullopt;
    return out;
}

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Socket(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

int millisecondsLeft(SteadyClock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool waitFor(int fd, short events, SteadyClock::time_point deadline)
{
    pollfd p{fd, events, 0};
    int ready;
    do {
        ready = ::poll(&p, 1, millisecondsLeft(deadline));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// A non-blocking socket connected to one of the host's addresses, or -1.
int connectTo(const Address& address, SteadyClock::time_point deadline, std::string& error)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (int status = ::getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found); status != 0) {
        error = fmt::format("cannot find the host ({})", gai_strerror(status));
        return -1;
    }
    int connected = -1;
    for (addrinfo* a = found; a && connected < 0; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        int status = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (status != 0 && errno == EINPROGRESS && waitFor(fd, POLLOUT, deadline)) {
            int soError = 0;
            socklen_t length = sizeof soError;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length);
            status = soError == 0 ? 0 : -1;
        }
        if (status == 0)
            connected = fd;
        else
            ::close(fd);
    }
    ::freeaddrinfo(found);
    if (connected < 0)
        error = SteadyClock::now() >= deadline ? "no connection within the time limit" : "cannot connect";
    return connected;
}

bool sendAll(int fd, std::string_view data, SteadyClock::time_point deadline)
{
    while (!data.empty()) {
        if (!waitFor(fd, POLLOUT, deadline))
            return false;
        ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (sent <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::optional<std::size_t> contentLength(std::string_view headers)
{
    constexpr std::string_view name = "content-length:";
    std::string lower(headers);
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::size_t at = lower.find(std::string("\r\n") + std::string(name));
    if (at == std::string::npos)
        return std::nullopt;
    std::size_t from = lower.find_first_not_of(' ', at + 2 + name.size());
    if (from == std::string::npos)
        return std::nullopt;
    std::size_t value = 0;
    const char* begin = lower.data() + from;
    auto [end, ec] = std::from_chars(begin, lower.data() + lower.size(), value);
    if (ec != std::errc() || end == begin)
        return std::nullopt;
    return value;
}

HttpReply failed(std::string error) { return {false, {}, std::move(error)}; }

} // namespace

HttpReply httpGet(const std::string& address, const HttpLimits& limits)
{
    auto target = parseAddress(address);
    if (!target)
        return failed("not an http:// address");
    const auto deadline = SteadyClock::now() + limits.timeout;
    std::string error;
    Socket socket(connectTo(*target, deadline, error));
    if (socket.fd() < 0)
        return failed(error);
    std::string request = fmt::format("GET {} HTTP/1.0\r\nHost: {}\r\nAccept: application/json\r\nConnection: close\r\n\r\n",
                                      target->path, target->host);
    if (!sendAll(socket.fd(), request, deadline))
        return failed("cannot send the request");

    const std::size_t maxReply = limits.maxBody + maxHeaderBytes;
    std::string reply;
    char buffer[4096];
    for (;;) {
        if (!waitFor(socket.fd(), POLLIN, deadline))
            return failed("no complete answer within the time limit");
        ssize_t got = ::recv(socket.fd(), buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got < 0)
            return failed("the connection broke");
        if (got == 0)
            break;
        reply.append(buffer, static_cast<std::size_t>(got));
        if (reply.size() > maxReply)
            return failed("the answer is larger than the size limit");
    }

    std::size_t headerEnd = reply.find("\r\n\r\n");
    if (headerEnd == std::string::npos)
        return failed("the answer has no complete header");
    std::string_view headers(reply.data(), headerEnd);
    if (!(headers.starts_with("HTTP/1.0 200") || headers.starts_with("HTTP/1.1 200")))
        return failed(fmt::format("the server answered \"{}\"", headers.substr(0, headers.find("\r\n"))));
    std::string body = reply.substr(headerEnd + 4);
    if (body.size() > limits.maxBody)
        return failed("the answer is larger than the size limit");
    if (auto length = contentLength(headers); length && *length != body.size())
        return failed("the answer is cut short");
    return {true, std::move(body), {}};
}

} // namespace dt::remote_config
