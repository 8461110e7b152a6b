#include "platform/engine.h"
#include "platform/remote_config/remote_config_service.h"
#include "platform/remote_config/settings_document.h"
#include "platform/remote_config/settings_fetch.h"
#include "support/file_test.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace dt::test {
namespace {

using namespace remote_config;

TEST(RemoteConfigDocument, KeepsBooleanMembersAndRefusesAnythingElse)
{
    struct Case {
        const char* label;
        std::string text;
        // No value means that the text is refused whole; an empty Settings means that it was read
        // and held no booleans.
        std::optional<Settings> expected;
    };
    // A member of another type is dropped alone, but text that is no JSON object, a key one
    // character too long or too large a text loses everything. The oversized text is valid JSON
    // whose pad would merely be left out, so only its size can refuse it.
    const Case cases[] = {
        {"booleans", R"({"Android_Ads": true, "Android_Ads_Revi_3": false})",
         Settings{{"Android_Ads", true}, {"Android_Ads_Revi_3", false}}},
        {"other types left out", R"({"Android_Ads": "true", "n": 1, "x": false})", Settings{{"x", false}}},
        {"empty object", "{}", Settings{}},
        {"not JSON", "{\"Android_Ads\": tru", std::nullopt},
        {"not an object", "[true]", std::nullopt},
        {"over-long key", "{\"" + std::string(maxKeyLength + 1, 'k') + "\": true}", std::nullopt},
        {"oversized", "{\"a\": true, \"pad\": \"" + std::string(maxDocumentBytes, ' ') + "\"}", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(parseSettings(c.text), c.expected);
    }
}

class RemoteConfigSource : public FileTest {
protected:
    Answer fetchNow(const std::string& address, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000))
    {
        Source source{address, dir, {}};
        source.limits.timeout = timeout;
        SettingsFetch fetch(std::move(source));
        std::optional<Answer> answer;
        // The worker has its own time limit, so this loop ends.
        while (!(answer = fetch.poll()))
            std::this_thread::yield();
        return *answer;
    }
};

TEST_F(RemoteConfigSource, AGoodFileIsRemoteAndCached)
{
    write("settings.json", R"({"Android_Ads": true})");
    Answer answer = fetchNow("settings.json");
    EXPECT_EQ(answer.origin, RemoteOrigin::Remote);
    EXPECT_EQ(answer.settings, (Settings{{"Android_Ads", true}}));
    EXPECT_TRUE(std::filesystem::exists(dir / cacheFileName));
}

TEST_F(RemoteConfigSource, ABadAnswerFallsBackToTheCacheOrToDefault)
{
    struct Case {
        const char* label;
        std::string address;
        std::string content; // written as bad.json
    };
    const Case cases[] = {
        {"malformed", "bad.json", "{\"Android_Ads\": "},
        {"oversized", "bad.json", std::string(maxDocumentBytes + 1, ' ')},
        {"missing", "absent.json", ""},
        {"outside the data directory", "../bad.json", "{}"},
        {"no source", "", ""},
        {"a FIFO nobody writes", "fifo.json", ""},
    };
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(dir / cacheFileName);
        write("bad.json", c.content);
        Answer withoutCache = fetchNow(c.address);
        EXPECT_EQ(withoutCache.origin, RemoteOrigin::Default);
        EXPECT_TRUE(withoutCache.settings.empty());
        EXPECT_FALSE(withoutCache.problem.empty());

        write(cacheFileName, "{\r\n\"Android_Ads_Revi_3\": true\r\n}\r\n");
        Answer withCache = fetchNow(c.address);
        EXPECT_EQ(withCache.origin, RemoteOrigin::Cached);
        EXPECT_EQ(withCache.settings, (Settings{{"Android_Ads_Revi_3", true}}));
    }
}

// A server on 127.0.0.1 that answers every connection with `reply` and closes
// it, or keeps it open (silent when the reply is empty) until the server ends.
class TinyServer {
public:
    enum class After { Close, HoldOpen };

    // The socket is bound and listening before the thread starts, so address() is valid and
    // clients can connect as soon as the constructor returns. A connection made before the thread
    // reaches accept waits in the backlog.
    explicit TinyServer(std::string reply, After after = After::Close) : reply_(std::move(reply)), after_(after)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing leaves the port at 0, which lets the system pick a free one, so servers alive at
        // the same time do not clash.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        // The system's choice of port has to be read back, and ntohs turns it from network order
        // into the number used in the address.
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters. Setting done_ releases a serve() that holds a connection open, and the
    // shutdown wakes one blocked in accept. The listener is closed only after the join, so the
    // thread cannot use a descriptor number that has been given to something else.
    ~TinyServer()
    {
        done_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    // Changing the scheme changes the text alone; the server speaks plain HTTP whatever it says.
    std::string address(const std::string& path = "/settings", const std::string& scheme = "http") const
    {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Tells a request that reached the network from one that was refused before it.
    int connections() const { return connections_; }

private:
    // Takes one client at a time: while one is held open, later ones wait until the server ends.
    void serve()
    {
        for (;;) {
            // Fails once the destructor has shut the listener down, which is how this loop ends.
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                return;
            ++connections_;
            // The request is read but not looked at. Closing a socket with unread bytes can reset
            // the connection, and the client could then lose the reply.
            char buffer[2048];
            (void)::recv(client, buffer, sizeof buffer, 0);
            // MSG_NOSIGNAL keeps a client that has already hung up, say after its timeout, from
            // ending the test process with SIGPIPE.
            if (!reply_.empty())
                (void)::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            // A silent server holds on even with After::Close, so the client runs into its own
            // timeout instead of seeing an early end.
            if (reply_.empty() || after_ == After::HoldOpen)
                while (!done_)
                    std::this_thread::yield();
            ::close(client);
        }
    }

    std::string reply_;
    After after_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the test's thread sets it while the server's thread spins on it.
    std::atomic<bool> done_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

// The length is counted from the body, so a client can tell that the answer is complete without
// waiting for the close.
std::string ok(const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

TEST_F(RemoteConfigSource, AGoodHttpAnswerIsRemote)
{
    TinyServer server(ok(R"({"Android_Ads": false, "Android_Ads_Revi_3": true})"));
    Answer answer = fetchNow(server.address());
    EXPECT_EQ(answer.origin, RemoteOrigin::Remote);
    EXPECT_EQ(answer.settings, (Settings{{"Android_Ads", false}, {"Android_Ads_Revi_3", true}}));
}

TEST_F(RemoteConfigSource, ABadHttpAnswerIsDefault)
{
    struct Case {
        const char* label;
        std::string reply;
    };
    // "cut short" promises 100 bytes and sends 2, "no header end" closes before the blank line,
    // and "silent" lasts until the timeout.
    const Case cases[] = {
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"},
        {"malformed", ok("{\"Android_Ads\": ")},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{}"},
        {"oversized", ok("{\"pad\": \"" + std::string(maxDocumentBytes + 10, ' ') + "\"}")},
        {"no header end", "HTTP/1.1 200 OK\r\n"},
        {"silent", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TinyServer server(c.reply);
        // None of these answers is good, so no case leaves a cache file and the next one still
        // ends at Default.
        Answer answer = fetchNow(server.address(), std::chrono::milliseconds(300));
        EXPECT_EQ(answer.origin, RemoteOrigin::Default);
        EXPECT_FALSE(answer.problem.empty());
    }
}

TEST_F(RemoteConfigSource, AGarbledStatusLineIsAFailureAndTheCacheIsKept)
{
    struct Case {
        const char* label;
        std::string reply;
    };
    const Case cases[] = {
        {"no version, no code", "HTTP/c\r\nContent-Length: 2\r\n\r\n{}"},
        {"no code", "HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}"},
        {"a code that is no number", "HTTP/1.1 2x0 OK\r\nContent-Length: 2\r\n\r\n{}"},
        {"a code of four digits", "HTTP/1.1 2000 OK\r\nContent-Length: 2\r\n\r\n{}"},
        {"another protocol", "ICY 200 OK\r\nContent-Length: 2\r\n\r\n{}"},
    };
    const std::string cached = R"({"Android_Ads":false})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        write(cacheFileName, cached);
        TinyServer server(c.reply);
        Answer answer = fetchNow(server.address(), std::chrono::milliseconds(300));
        EXPECT_EQ(answer.origin, RemoteOrigin::Cached);
        EXPECT_EQ(answer.settings, (Settings{{"Android_Ads", false}}));
        std::ifstream in(dir / cacheFileName);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), cached);
    }
}

TEST_F(RemoteConfigSource, ACompleteAnswerOnAConnectionHeldOpenIsTaken)
{
    // The answer's length says it is complete; the server never closes.
    TinyServer server(ok(R"({"Android_Ads": true})"), TinyServer::After::HoldOpen);
    // A fetch that waited for the server to close would run into this one-second limit, since the
    // connection is held until the server's destructor.
    Answer answer = fetchNow(server.address(), std::chrono::milliseconds(1000));
    EXPECT_EQ(answer.origin, RemoteOrigin::Remote) << answer.problem;
    EXPECT_EQ(answer.settings, (Settings{{"Android_Ads", true}}));
}

TEST_F(RemoteConfigSource, RedirectsAreFollowedAFewTimesOnly)
{
    TinyServer target(ok(R"({"Android_Ads_Revi_3": true})"));
    TinyServer moved("HTTP/1.1 302 Found\r\nLocation: " + target.address() + "\r\nContent-Length: 0\r\n\r\n");
    Answer answer = fetchNow(moved.address());
    EXPECT_EQ(answer.origin, RemoteOrigin::Remote) << answer.problem;
    EXPECT_EQ(answer.settings, (Settings{{"Android_Ads_Revi_3", true}}));

    std::filesystem::remove(dir / cacheFileName);
    TinyServer loop("HTTP/1.1 302 Found\r\nLocation: /settings\r\nContent-Length: 0\r\n\r\n");
    Answer looped = fetchNow(loop.address());
    EXPECT_EQ(looped.origin, RemoteOrigin::Default);
    EXPECT_EQ(loop.connections(), 1 + HttpLimits{}.maxRedirects);

    // Never to anything but the web.
    TinyServer elsewhere("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(fetchNow(elsewhere.address()).origin, RemoteOrigin::Default);
}

TEST_F(RemoteConfigSource, AFailureGivesAShortCleanReasonNotTheServersWords)
{
    // Escape characters, a marker word and 60 KiB of filler: a trace of them in the problem text
    // would show that the server's words were copied.
    const std::string hostile = "\x1b[31m\x1b]0;owned\x07" + std::string(60 * 1024, 'A');
    // The text stands in for the reason phrase first and for the whole status line second. The
    // third reply is an ordinary short body, whose reason must keep to the same bounds.
    const std::string replies[] = {
        "HTTP/1.1 500 " + hostile + "\r\nContent-Length: 0\r\n\r\n",
        hostile + "\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{}",
    };
    for (const std::string& reply : replies) {
        TinyServer server(reply);
        Answer answer = fetchNow(server.address(), std::chrono::milliseconds(1000));
        EXPECT_EQ(answer.origin, RemoteOrigin::Default);
        ASSERT_FALSE(answer.problem.empty());
        EXPECT_LE(answer.problem.size(), 120u) << answer.problem.substr(0, 200);
        for (char ch : answer.problem)
            EXPECT_TRUE(ch >= ' ' && ch <= '~') << "control character " << int(ch) << " in " << answer.problem;
        // The marker word is printable, so the character check above would let it through.
        EXPECT_EQ(answer.problem.find("owned"), std::string::npos);
    }
}

TEST_F(RemoteConfigSource, AnHttpsAddressIsFetchedNotTakenForAFileName)
{
    // A plain server cannot speak TLS, so the fetch fails; it is tried all the same.
    TinyServer plain(ok("{}"));
    Answer answer = fetchNow(plain.address("/settings", "https"), std::chrono::milliseconds(1000));
    EXPECT_EQ(answer.origin, RemoteOrigin::Default);
    // One connection shows that the address went to the network; a look-up as a file name would
    // leave the server untouched.
    EXPECT_EQ(plain.connections(), 1);
    EXPECT_NE(answer.problem.find("the server gave no settings"), std::string::npos) << answer.problem;
}

TEST_F(RemoteConfigSource, NoServerGivesTheCachedCopy)
{
    write(cacheFileName, R"({"Android_Ads": true})");
    int port;
    {
        // Opened only to get a port number. Its listener is closed at the end of this block,
        // before the fetch runs.
        TinyServer closed("x");
        // With an empty path the address ends in the port, so cutting off scheme and host leaves
        // digits such as 40123.
        port = std::stoi(closed.address("").substr(std::string("http://127.0.0.1:").size()));
    }
    Answer answer = fetchNow("http://127.0.0.1:" + std::to_string(port) + "/settings", std::chrono::milliseconds(300));
    EXPECT_EQ(answer.origin, RemoteOrigin::Cached);
    EXPECT_EQ(answer.settings, (Settings{{"Android_Ads", true}}));
}

// Passed for both arguments of FetchConfigs, which need no content here.
struct Empty {};

TEST(RemoteConfigService, AnswersHeadlessFetchesFromTheSimulationInALaterFrame)
{
    Engine engine;
    engine.services().remoteValues["Android_Ads"] = true;
    engine.services().remoteOrigin = RemoteOrigin::Remote;
    auto& owner = engine.world().create("Listener");
    std::vector<RemoteOrigin> heard;
    auto& service = RemoteConfigService::get(engine.world());
    service.FetchCompleted.subscribe(owner, [&](const ConfigResponse& r) { heard.push_back(r.origin); });
    engine.frame(frameSeconds);
    service.FetchConfigs(Empty{}, Empty{});
    service.FetchConfigs(Empty{}, Empty{});
    EXPECT_TRUE(heard.empty());
    engine.frame(frameSeconds);
    EXPECT_EQ(heard, (std::vector<RemoteOrigin>{RemoteOrigin::Remote, RemoteOrigin::Remote}));
    EXPECT_EQ(service.sourceRequests(), 1);
    EXPECT_TRUE(service.appConfig().GetBool("Android_Ads"));
    EXPECT_FALSE(service.appConfig().GetBool("Android_Ads_Revi_3"));
    EXPECT_TRUE(service.appConfig().GetBool("Missing", true));
    EXPECT_TRUE(service.object().keptAcrossScenes());
}

} // namespace
} // namespace dt::test
