#pragma once
// A real HTTP server for tests: listens on 127.0.0.1 on a port the OS picks, runs on its own
// threads, records every request it receives and answers as the test scripts it. It stands
// for the web API in every test of the commands:
//
//   TestHttpServer server;
//   Config::Instance().SetApiUrl(server.Url("/api/"));  HttpWebClientFactory::Install();
//   server.Script("/api/tables/5/party/current/state/update", ScriptedReply::WithStatus(500));
//   ... run the command; PumpUntil([&] { return server.RequestCount() >= 1; }) (support/HttpPump.h)
//   server.RequestsTo("/api/tables/5/party/current/state/update")[0].Body;
//
// As the content host it serves a folder: server.ServeFolder("/content/", CV_ASSETS_DIR "/demo/content").
#include <condition_variable>
#include <filesystem>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace cv::test {

struct RecordedRequest {
    std::string Method;
    // The path without the query, as sent ("/api/tables/42/abandon").
    std::string Path;
    // The query without "?", empty when there is none.
    std::string Query;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;

    // The first header of that name (case-insensitive).
    std::optional<std::string> Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const { return Header(name).has_value(); }
    // The value of one cookie of the Cookie header.
    std::optional<std::string> Cookie(const std::string& name) const;
};

struct ScriptedReply {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";
    std::vector<std::pair<std::string, std::string>> Headers;
    // Answer only after this many milliseconds (the wait ends early when the server stops).
    int DelayMs = 0;
    // Keep the request open until ReleaseHeld() or the server stops, then answer.
    bool Hold = false;
    // Send the status line and headers of a 100-byte body, then close the connection.
    bool Drop = false;
    // Send the body in this many pieces, ChunkDelayMs apart (its length is announced first),
    // so a client sees its progress move.
    int Chunks = 0;
    int ChunkDelayMs = 0;

    static ScriptedReply Ok(std::string body = {}) {
        ScriptedReply r;
        r.Body = std::move(body);
        return r;
    }
    static ScriptedReply WithStatus(int status, std::string body = {}) {
        ScriptedReply r;
        r.Status = status;
        r.Body = std::move(body);
        return r;
    }
    // A 200 whose body is `body` gzip-compressed, sent with "Content-Encoding: gzip": a few
    // kilobytes on the wire that inflate to the whole of `body`.
    static ScriptedReply Gzipped(const std::string& body);
    // A redirect to `location`.
    static ScriptedReply Redirect(std::string location, int status = 302) {
        ScriptedReply r;
        r.Status = status;
        r.Headers = {{"Location", std::move(location)}};
        return r;
    }
};

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return _port; }
    // "http://127.0.0.1:PORT" followed by `path` (which should start with "/").
    std::string Url(const std::string& path = "/") const;

    // The replies for one path, used in order; the last one repeats. Paths without a script
    // get the default reply (200 with an empty body unless SetDefault changed it).
    void Script(const std::string& path, std::vector<ScriptedReply> replies);
    void Script(const std::string& path, ScriptedReply reply) { Script(path, std::vector<ScriptedReply>{std::move(reply)}); }
    void SetDefault(ScriptedReply reply);
    // Paths below `prefix` ("/content/") that have no script answer with the file at the rest
    // of the path inside `folder`, or 404 when there is none or the path would leave it.
    void ServeFolder(std::string prefix, std::filesystem::path folder);

    std::vector<RecordedRequest> Requests() const;
    // The requests that reached one path (without query), in order.
    std::vector<RecordedRequest> RequestsTo(const std::string& path) const;
    size_t RequestCount() const;
    RecordedRequest LastRequest() const;
    // Waits (up to `timeoutMs` of real time) until at least `count` requests arrived.
    bool WaitForRequests(size_t count, int timeoutMs = 5000) const;

    // Lets every held request answer.
    void ReleaseHeld();

private:
    ScriptedReply NextReply(const std::string& path);
    ScriptedReply FileReply(const std::string& relative) const;

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;

    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::vector<RecordedRequest> _requests;
    std::map<std::string, std::pair<std::vector<ScriptedReply>, size_t>> _scripts;
    ScriptedReply _default;
    std::string _folderPrefix;
    std::filesystem::path _folder;
    bool _released = false;
    bool _stopping = false;
};

}  // namespace cv::test
