// webd against hostile clients: bodies past the limit however they arrive, clients that send
// their requests a byte at a time or stall, chat lines past their size, and secrets in the
// request record whatever the path's form.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <functional>
#include <fstream>
#include <sstream>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "../../tools/webd/WebApi.h"
#include "../../tools/webd/WebService.h"
#include "webd/WebdFixture.h"

namespace cv::test {
namespace {

const size_t BodyLimit = webd::ServiceOptions{}.MaxBodyBytes;
constexpr size_t ChatLine = webd::WebApi::MaxChatLineBytes;

// A client on a bare TCP socket, for what no well-behaved HTTP client does.
class RawConnection {
public:
    explicit RawConnection(uint16_t port) : _fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        _connected = _fd >= 0 && connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawConnection() {
        if (_fd >= 0) close(_fd);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return _connected; }
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }
    // Reads until `enough` holds for what arrived or the server closes, waiting at most
    // `timeoutMs`; what arrived.
    std::string Receive(const std::function<bool(const std::string&)>& enough, int timeoutMs = 5000) {
        PollUntil([&] {
            pollfd entry{_fd, POLLIN, 0};
            while (!_closed && !enough(_received) && poll(&entry, 1, 0) > 0) {
                char buffer[4096];
                const ssize_t n = recv(_fd, buffer, sizeof(buffer), 0);
                if (n <= 0) _closed = true;
                else _received.append(buffer, static_cast<size_t>(n));
            }
            return _closed || enough(_received);
        }, nullptr, timeoutMs);
        return _received;
    }
    // Whether the server has closed the connection, waiting for it at most `timeoutMs`.
    bool ClosedByServer(int timeoutMs = 5000) {
        Receive([](const std::string&) { return false; }, timeoutMs);
        return _closed;
    }

private:
    int _fd;
    bool _connected = false;
    bool _closed = false;
    std::string _received;
};

// gzip of `prefix`, `padding` spaces and `suffix`, made in pieces so that the inflated size
// never sits in memory.
std::string Gzip(const std::string& prefix, size_t padding, const std::string& suffix) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string out;
    auto feed = [&](const std::string& piece, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        z.avail_in = static_cast<uInt>(piece.size());
        do {
            char buffer[16384];
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof(buffer);
            deflate(&z, flush);
            out.append(buffer, sizeof(buffer) - z.avail_out);
        } while (z.avail_out == 0);
    };
    feed(prefix, Z_NO_FLUSH);
    const std::string spaces(64 * 1024, ' ');
    for (size_t left = padding; left > 0; left -= std::min(left, spaces.size()))
        feed(spaces.substr(0, std::min(left, spaces.size())), Z_NO_FLUSH);
    feed(suffix, Z_FINISH);
    deflateEnd(&z);
    return out;
}

TEST_F(WebdTest, ABodyIsBoundedHoweverItArrives) {
    const std::string path = "/api/tables/7/party/current/state/update";
    // A valid body of exactly `size` bytes: an empty state list padded with spaces.
    const std::string prefix = R"({"State":[])", suffix = "}";
    auto padding = [&](size_t size) { return size - prefix.size() - suffix.size(); };
    struct Case {
        const char* name;
        bool chunked;  // otherwise gzip
        size_t size;
        int status;
    };
    const std::vector<Case> cases = {
        {"chunked at the limit", true, BodyLimit, 200},
        {"chunked past the limit", true, BodyLimit + 1, 413},
        {"gzip inflating to the limit", false, BodyLimit, 200},
        {"gzip inflating past the limit", false, BodyLimit + 1, 413},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        httplib::Client client("127.0.0.1", webd->Port());
        client.set_read_timeout(30);
        auto send = [&]() -> httplib::Result {
            if (!c.chunked) {
                const std::string body = Gzip(prefix, padding(c.size), suffix);
                EXPECT_LT(body.size(), 64 * 1024u);
                return client.Post(path, {{"Content-Encoding", "gzip"}}, body, "application/json");
            }
            // In pieces of 64 KiB, the first starting with the prefix, the last ending with the suffix.
            size_t left = padding(c.size);
            return client.Post(path, [&, first = true](size_t, httplib::DataSink& sink) mutable {
                const size_t spaces = std::min<size_t>(left, 64 * 1024);
                left -= spaces;
                const std::string piece = (first ? prefix : "") + std::string(spaces, ' ') + (left == 0 ? suffix : "");
                first = false;
                sink.write(piece.data(), piece.size());
                if (left == 0) sink.done();
                return true;
            }, "application/json");
        };
        const httplib::Result res = send();
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, c.status) << res->body;
        EXPECT_TRUE(webd->Running());
    }
    // Any other method would have its body read whole before it is routed: one that no length
    // bounds is refused unread.
    for (const std::string form : {"Transfer-Encoding: chunked\r\n\r\n400\r\n", "Content-Encoding: gzip\r\nContent-Length: 9\r\n\r\n"}) {
        SCOPED_TRACE(form);
        RawConnection connection(webd->Port());
        ASSERT_TRUE(connection.Send("GET /api/tables/7/party/current/manifest HTTP/1.1\r\nHost: x\r\n" + form));
        const std::string answer = connection.Receive([](const std::string& text) { return text.find("\r\n\r\n") != std::string::npos; });
        EXPECT_EQ(answer.rfind("HTTP/1.1 400", 0), 0u) << answer;
    }
    // And it serves on as before.
    EXPECT_EQ(Table()["GameTableId"], 7);
}

TEST_F(WebdTest, ClientsThatSendTheirHeadsAByteAtATimeDoNotStopItAnsweringOthers) {
    // More than webd's workers and than the library's own pool on this machine.
    const size_t slowCount = std::max<size_t>(32, 2 * std::thread::hardware_concurrency());
    const std::string head = "POST /api/users HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n";
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (size_t i = 0; i < slowCount; ++i) {
        slow.push_back(std::make_unique<RawConnection>(webd->Port()));
        ASSERT_TRUE(slow.back()->Connected());
    }
    // The library's own read time-out is 5 seconds: a well-behaved client that waits less
    // than that is answered only if no slow one holds it up.
    httplib::Client good("127.0.0.1", webd->Port());
    good.set_connection_timeout(3);
    good.set_read_timeout(3);
    for (size_t at = 0; at + 1 < head.size(); ++at) {
        for (auto& connection : slow) ASSERT_TRUE(connection->Send(head.substr(at, 1)));
        if (at % 10 == 0) {
            auto res = good.Get("/api/tables/7/party/current/manifest");
            ASSERT_TRUE(res) << "not answered while " << slowCount << " clients send their heads, at byte " << at;
            EXPECT_EQ(res->status, 200);
        }
    }
    // A slow client that completes its request in time is answered too.
    for (auto& connection : slow) ASSERT_TRUE(connection->Send(head.substr(head.size() - 1) + "{}"));
    for (auto& connection : slow) {
        const std::string answer = connection->Receive([](const std::string& text) { return text.find("\r\n\r\n") != std::string::npos; });
        EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    }
}

TEST_F(WebdTest, ARequestThatStallsIsClosedAtItsTimeOut) {
    WebdProcess strict(data.string(), {}, {"--request-timeout-ms", "200"});
    struct Case {
        const char* name;
        std::string sent;
        std::string answer;  // the start of the answer, none when the connection closes unanswered
    };
    const std::vector<Case> cases = {
        {"a head that never ends", "GET /api/tables/7/party/current/manifest HTTP/1.1\r\nHost: x", ""},
        {"a body that never ends", "POST /api/users HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"a\":", "HTTP/1.1 400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(strict.Port());
        ASSERT_TRUE(connection.Send(c.sent));
        ASSERT_TRUE(connection.ClosedByServer());
        const std::string answer = connection.Receive([](const std::string&) { return true; });
        if (c.answer.empty()) EXPECT_EQ(answer, "");
        else EXPECT_EQ(answer.rfind(c.answer, 0), 0u) << answer;
    }
    EXPECT_NE(strict.Log().find("its request did not arrive in time"), std::string::npos) << strict.Log();
    // Meanwhile it answers as ever.
    httplib::Client client("127.0.0.1", strict.Port());
    auto res = client.Get("/api/tables/7/party/current/manifest");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

TEST_F(WebdTest, ChatLinesAreBoundedInBytes) {
    const std::string ann = SignIn("Ann");
    const std::string longest(ChatLine, 'x'), tooLong(ChatLine + 1, 'y');
    struct Case {
        std::string path;
        Json body;
        int status;
    };
    const std::vector<Case> cases = {
        {"/api/tables/7/messages", {{"Text", longest}}, 200},
        {"/api/tables/7/messages", {{"Text", tooLong}}, 400},
        {"/api/tables/7/notifications/userenteredgame", {{"User", tooLong}}, 400},
        // A guest's name goes into every line the guest writes.
        {"/api/users/registerdemo", {{"DisplayName", tooLong}}, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto res = Post(c.path, c.body.dump(), ann);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body;
        if (c.status == 400) {
            EXPECT_NE(res->body.find("is longer than " + std::to_string(ChatLine) + " bytes"), std::string::npos) << res->body;
        }
    }
    const Json chat = GetJson("/api/tables/7/messages");
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0]["Message"], longest);
    // The limit is named in the help text.
    FILE* help = popen((std::string(CV_WEBD_PATH) + " --help").c_str(), "r");
    ASSERT_NE(help, nullptr);
    std::string text;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof(buffer), help)) text.append(buffer, n);
    pclose(help);
    EXPECT_NE(text.find("chat line (a message, a guest's display name) of at most " + std::to_string(ChatLine) + " bytes"),
              std::string::npos)
        << text;
}

TEST_F(WebdTest, TheRecordHidesSecretsWhateverThePathsForm) {
    struct Case {
        std::string path;
        std::string body;
        std::string recordedBody;
    };
    const std::vector<Case> cases = {
        {"/api/auth/", R"({"UserName":"ann","Password":"pw-1"})", R"({"UserName":"ann","Password":"<hidden>"})"},
        {"/API//Auth", R"({"UserName":"ann","password":"pw-2"})", R"({"UserName":"ann","password":"<hidden>"})"},
        {"/api/auth//", "UserName=ann&Password=pw-3", "<hidden>"},  // a sign-in body that cannot be read
        {"/api/users", R"({"Filter":[{"Token":"tk-4"}]})", R"({"Filter":[{"Token":"<hidden>"}]})"},
        {"/api/users?Cookie=ck-5&x=1", "{}", "{}"},
    };
    for (const auto& c : cases) Post(c.path, c.body, "tk-cookie-6");

    std::ifstream in(record);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(lines[i]["Body"], cases[i].recordedBody) << cases[i].path;
    EXPECT_EQ(lines[4]["Path"], "/api/users?Cookie=<hidden>&x=1");
    std::ifstream again(record);
    std::stringstream all;
    all << again.rdbuf();
    for (const char* secret : {"pw-", "tk-", "ck-"}) EXPECT_EQ(all.str().find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace cv::test
