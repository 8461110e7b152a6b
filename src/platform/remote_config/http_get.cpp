/*
 * Fetches one document over HTTP or HTTPS with a blocking libcurl call and returns either its body
 * or a short error text. httpGet checks the address and the library, puts the caller's limits on a
 * fresh handle, and collect gathers the bytes in a Transfer on httpGet's stack. Only a final
 * status of 200 counts as success.
 */
#include "platform/remote_config/http_get.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>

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
};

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
    // isHttpAddress sees only the first address; this holds redirects to the same two schemes.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout.count()));
    // Refuses early when the server declares its size; collect catches answers that don't.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBody));
    // Worker threads must not get signals for name lookups that run out of time.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // libcurl does not copy this list, so it must outlive the perform call.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(curl_slist_append(nullptr, "Accept: application/json"),
                                                              curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode result = curl_easy_perform(c);
    // Tested first, because a stop from collect reaches here as a plain write error.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return failed("the answer is larger than the size limit");
    if (result == CURLE_OPERATION_TIMEDOUT)
        return failed("no complete answer within the time limit");
    if (result != CURLE_OK)
        return failed(curl_easy_strerror(result)); // the library's own fixed texts
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200)
        return failed(fmt::format("the server answered with status {}", status));
    return {true, std::move(transfer.body), {}};
}

} // namespace dt::remote_config
