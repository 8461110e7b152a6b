#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace dt::remote_config {

struct HttpLimits {
    // For the whole exchange: name lookup, connecting, redirects and the answer.
    std::chrono::milliseconds timeout{3000};
    std::size_t maxBody = 64 * 1024;
    long maxRedirects = 3;
};

struct HttpReply {
    bool ok = false;
    std::string body;
    // Why there is no body, for the log: short, and never the server's own words.
    std::string error;
};

// A GET of an "http://" or "https://" address, following a few redirects
// (to http and https only). It blocks for at most the time limit, so callers
// run it off the main thread. Only a complete answer within the size limit,
// whose status line reads "HTTP/VERSION 200", is ok.
HttpReply httpGet(const std::string& address, const HttpLimits& limits);

// Whether the address is one httpGet takes.
bool isHttpAddress(const std::string& address);

} // namespace dt::remote_config
