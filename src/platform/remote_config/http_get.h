#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace dt::remote_config {

struct HttpLimits {
    // For the whole exchange: connecting, sending and reading the answer.
    std::chrono::milliseconds timeout{3000};
    std::size_t maxBody = 64 * 1024;
};

struct HttpReply {
    bool ok = false;
    std::string body;
    // Why there is no body, for the log.
    std::string error;
};

// A plain HTTP/1.0 GET of an "http://host[:port]/path" address. It blocks for
// at most about the time limit (name lookup aside), so callers run it off the
// main thread. Only a complete 200 answer within the size limit is ok.
HttpReply httpGet(const std::string& address, const HttpLimits& limits);

} // namespace dt::remote_config
