#include "platform/remote_config/settings_fetch.h"

#include "platform/input_file.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace dt::remote_config {

namespace {
// The worker has its own time limit; this margin only covers a name lookup that ignores it.
constexpr std::chrono::seconds giveUpMargin{1};

void writeAtomically(const std::filesystem::path& file, const std::string& content)
{
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // Written beside the target and renamed over it, so the old copy stays in place while the new
    // one is being written; the inner scope closes the stream first.
    auto partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out)
            return;
    }
    std::filesystem::rename(partial, file, ignored);
}
} // namespace

SettingsFetch::SettingsFetch(Source source) : source_(std::move(source))
{
    if (isHttpAddress(source_.address)) {
        giveUpAt_ = std::chrono::steady_clock::now() + source_.limits.timeout + giveUpMargin;
        reply_ = std::async(std::launch::async, httpGet, source_.address, source_.limits);
        return;
    }
    if (source_.address.empty()) {
        answer_ = fallback("no source is configured");
        return;
    }
    const std::filesystem::path name(source_.address);
    // A bare file name keeps the read inside the data directory.
    if (source_.dataDirectory.empty() || name.has_parent_path() || name.filename() != name) {
        answer_ = fallback(fmt::format(
            "\"{}\" is neither an http:// or https:// address nor a file name in the data directory", source_.address));
        return;
    }
    std::string problem;
    auto text = readInputFile(source_.dataDirectory / name, source_.limits.maxBody, problem);
    answer_ = fromDocument(text, fmt::format("{} cannot be read: {}", name.string(), problem));
}

// A future from std::async waits for its task when destroyed, so this blocks while the worker is
// still running, even after poll() has given up.
SettingsFetch::~SettingsFetch() = default;

std::optional<Answer> SettingsFetch::poll()
{
    if (!answer_ && reply_.valid()) {
        // A zero wait only asks for the state. Readiness is tested before the deadline, so a
        // finished reply counts even if poll() is called late.
        if (reply_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            HttpReply reply = reply_.get();
            answer_ = reply.ok ? fromDocument(std::move(reply.body), "")
                               : fallback(fmt::format("the server gave no settings: {}", reply.error));
        } else if (std::chrono::steady_clock::now() >= giveUpAt_) {
            answer_ = fallback("the server gave no settings within the time limit");
        }
    }
    return answer_;
}

Answer SettingsFetch::fromDocument(std::optional<std::string> text, const std::string& problem)
{
    if (!text)
        return fallback(problem);
    auto settings = parseSettings(*text);
    if (!settings)
        return fallback("the answer is not a settings document");
    // Rewritten from the parsed settings, so the cache holds just the boolean members.
    if (!source_.dataDirectory.empty())
        writeAtomically(cacheFile(), toDocument(*settings));
    return {RemoteOrigin::Remote, std::move(*settings), {}};
}

Answer SettingsFetch::fallback(const std::string& problem) const
{
    if (!source_.dataDirectory.empty())
        if (std::string ignored; auto text = readInputFile(cacheFile(), maxDocumentBytes, ignored))
            if (auto settings = parseSettings(*text))
                return {RemoteOrigin::Cached, std::move(*settings), problem};
    return {RemoteOrigin::Default, {}, problem};
}

std::filesystem::path SettingsFetch::cacheFile() const { return source_.dataDirectory / cacheFileName; }

} // namespace dt::remote_config
