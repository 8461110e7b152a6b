#include "platform/remote_config/http_get.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace dt::remote_config {

namespace {

// libcurl's global set-up is not thread-safe; do it once, before any fetch thread needs it.
bool curlReady()
{
    // Threads arriving together wait for this one initialisation. A failure is remembered too, so
    // it is not retried.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

struct Transfer {
    std::string body;
    std::size_t maxBody;
    bool tooLarge = false;
    // Of the last answer (each redirect brings one); 0 for a status line that
    // is not "HTTP/VERSION CODE [REASON]".
    long status = 0;
    bool headersBegin = true;
};

// "HTTP/1.1 200 OK", "HTTP/2 200": the code, or 0 for anything else.
long statusCode(std::string_view line)
{
    while (line.ends_with('\n') || line.ends_with('\r'))
        line.remove_suffix(1);
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return 0;
    const std::string_view version = line.substr(0, space);
    if (version != "HTTP/1.0" && version != "HTTP/1.1" && version != "HTTP/2" && version != "HTTP/3")
        return 0;
    const std::string_view code = line.substr(space + 1, 3);
    const std::string_view reason = line.substr(space + 1 + code.size());
    const bool digits = code.size() == 3 && std::ranges::all_of(code, [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || !(reason.empty() || reason.front() == ' '))
        return 0;
    return std::stol(std::string(code));
}

std::size_t header(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (transfer.headersBegin)
        transfer.status = statusCode(line);
    // The blank line ends one answer's headers; another answer may follow.
    transfer.headersBegin = line == "\r\n" || line == "\n";
    return size * count;
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so body never exceeds maxBody: with a limit of 10 and 8 bytes
    // held, 2 more fit, but 3 end the transfer.
    if (transfer.body.size() + bytes > transfer.maxBody) {
        transfer.tooLarge = true;
        return 0; // stops the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

HttpReply failed(std::string error) { return {false, {}, std::move(error)}; }

} // namespace

bool isHttpAddress(const std::string& address)
{
    // Case-sensitive: a scheme in capitals is refused.
    return address.starts_with("http://") || address.starts_with("https://");
}

HttpReply httpGet(const std::string& address, const HttpLimits& limits)
{
    if (!isHttpAddress(address))
        return failed("not an http:// or https:// address");
    if (!curlReady())
        return failed("the network library could not start");
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return failed("the network library could not start");

    Transfer transfer{{}, limits.maxBody};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout.count()));
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBody));
    // Worker threads must not get signals for name lookups that run out of time.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, header);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(curl_slist_append(nullptr, "Accept: application/json"),
                                                               curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode result = curl_easy_perform(c);
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return failed("the answer is larger than the size limit");
    if (result == CURLE_OPERATION_TIMEDOUT)
        return failed("no complete answer within the time limit");
    if (result != CURLE_OK)
        return failed(curl_easy_strerror(result)); // the library's own fixed texts
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // The library takes some garbled status lines for a 200 of its own.
    if (transfer.status == 0)
        return failed("the answer has no valid status line");
    if (status != 200 || transfer.status != 200)
        return failed(fmt::format("the server answered with status {}", transfer.status));
    return {true, std::move(transfer.body), {}};
}

} // namespace dt::remote_config
