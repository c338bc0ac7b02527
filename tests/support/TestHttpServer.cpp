/*
 * Answers HTTP requests inside the test process with replies chosen by the test. One handler
 * serves both GET and POST: it records the request, wakes whoever waits for it, picks a reply by
 * path, holds or delays it if asked, and sends it. Handlers run on the server's threads while the
 * test calls the other methods, so _mutex guards the records, scripts, folder, default and flags,
 * and _changed signals a new request, a release or the stop.
 */
#include "support/TestHttpServer.h"

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "base/CaseFolding.h"

namespace cv::test {
namespace {
bool SameName(const std::string& a, const std::string& b) { return EqualsIgnoreCase(a, b); }
}  // namespace

std::optional<std::string> RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : Headers)
        if (SameName(key, name)) return value;
    return std::nullopt;
}

// Header names match in any case, cookie names exactly. Only the first '=' splits a pair: from
// "a=1; b=x=2", asking for b gives "x=2".
std::optional<std::string> RecordedRequest::Cookie(const std::string& name) const {
    auto header = Header("Cookie");
    if (!header) return std::nullopt;
    std::string text = *header;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(';', pos);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(pos, end - pos);
        size_t start = part.find_first_not_of(' ');
        if (start != std::string::npos) part = part.substr(start);
        size_t eq = part.find('=');
        if (eq != std::string::npos && part.substr(0, eq) == name) return part.substr(eq + 1);
        pos = end + 1;
    }
    return std::nullopt;
}

ScriptedReply ScriptedReply::Gzipped(const std::string& body) {
    z_stream stream{};
    // 15 window bits plus 16: a gzip wrapper rather than a bare zlib stream.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib could not start");
    // deflateBound gives the largest size the output can need, so one deflate call with Z_FINISH
    // can take the whole body; the string is then cut to what was written.
    std::string packed(deflateBound(&stream, static_cast<uLong>(body.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib could not compress");
    ScriptedReply r = Ok(std::move(packed));
    // A type the server does not compress once more on its own.
    r.ContentType = "application/octet-stream";
    r.Headers = {{"Content-Encoding", "gzip"}};
    return r;
}

TestHttpServer::TestHttpServer() : _server(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest recorded;
        recorded.Method = req.method;
        recorded.Path = req.path;
        // The target still has the query as it was sent: "/a?x=1&y=2" records "x=1&y=2".
        size_t q = req.target.find('?');
        if (q != std::string::npos) recorded.Query = req.target.substr(q + 1);
        for (const auto& [key, value] : req.headers) recorded.Headers.emplace_back(key, value);
        recorded.Body = req.body;
        {
            // The lock ends with this block because NextReply takes the same mutex. Recording
            // comes before any hold, so a test can see the request while its client still waits.
            std::lock_guard lock(_mutex);
            _requests.push_back(std::move(recorded));
        }
        _changed.notify_all();

        ScriptedReply reply = NextReply(req.path);
        if (reply.Hold || reply.DelayMs > 0) {
            std::unique_lock lock(_mutex);
            // A held reply waits without a time limit for ReleaseHeld or the destructor, and its
            // DelayMs is ignored. A merely delayed one is cut short only by the destructor.
            auto done = [&] { return _stopping || (reply.Hold && _released); };
            if (reply.Hold)
                _changed.wait(lock, done);
            else
                _changed.wait_for(lock, std::chrono::milliseconds(reply.DelayMs), done);
        }
        res.status = reply.Status;
        for (const auto& [key, value] : reply.Headers) res.set_header(key, value);
        if (reply.Drop) {
            // Promises 100 bytes and then fails to provide any, so the client sees the transfer
            // break off.
            res.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (reply.Chunks > 0 && !reply.Body.empty()) {
            // The provider runs after this handler has returned, so it shares ownership of a copy
            // of the body.
            auto body = std::make_shared<std::string>(reply.Body);
            // Rounded up, so no tail is left over: 10 bytes in 3 chunks go as 4, 4 and 2. A short
            // body can take fewer chunks than asked: 5 bytes in 4 go as 2, 2 and 1.
            size_t piece = (body->size() + static_cast<size_t>(reply.Chunks) - 1) / static_cast<size_t>(reply.Chunks);
            int delayMs = reply.ChunkDelayMs;
            res.set_content_provider(body->size(), reply.ContentType, [this, body, piece, delayMs](size_t offset, size_t, httplib::DataSink& sink) {
                // The first piece goes out without delay. The wait returns true only when the
                // server is stopping, and the transfer is then given up.
                if (offset > 0 && delayMs > 0) {
                    std::unique_lock lock(_mutex);
                    if (_changed.wait_for(lock, std::chrono::milliseconds(delayMs), [&] { return _stopping; })) return false;
                }
                size_t size = std::min(piece, body->size() - offset);
                return sink.write(body->data() + offset, size);
            });
            return;
        }
        if (!reply.Body.empty() || reply.Status != 304) res.set_content(reply.Body, reply.ContentType.c_str());
    };
    _server->set_keep_alive_max_count(1);
    _server->Get(".*", handler);
    _server->Post(".*", handler);
    // Binding happens before the thread starts, so the port is known to Url as soon as the
    // constructor returns.
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("test HTTP server could not bind");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Stopping a server that has not begun listening would leave its thread listening for
    // ever, so the constructor returns only once it listens.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!_server->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

TestHttpServer::~TestHttpServer() {
    {
        std::lock_guard lock(_mutex);
        // Must be set and signalled before the join: the listening thread cannot finish while a
        // handler sits in a held reply.
        _stopping = true;
    }
    _changed.notify_all();
    _server->stop();
    if (_thread.joinable()) _thread.join();
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void TestHttpServer::Script(const std::string& path, std::vector<ScriptedReply> replies) {
    std::lock_guard lock(_mutex);
    // Scripting a path again replaces its old replies and starts counting from the first.
    _scripts[path] = {std::move(replies), 0};
}

void TestHttpServer::SetDefault(ScriptedReply reply) {
    std::lock_guard lock(_mutex);
    _default = std::move(reply);
}

void TestHttpServer::ServeFolder(std::string prefix, std::filesystem::path folder) {
    std::lock_guard lock(_mutex);
    _folderPrefix = std::move(prefix);
    _folder = std::move(folder);
}

// Runs with _mutex already held by NextReply, so it must not lock. An empty segment gives 404, so
// the prefix needs its closing slash: "/files/" leaves "x.png", but "/files" leaves "/x.png",
// whose first segment is empty.
ScriptedReply TestHttpServer::FileReply(const std::string& relative) const {
    std::filesystem::path file = _folder;
    std::stringstream parts(relative);
    std::string segment;
    while (std::getline(parts, segment, '/')) {
        if (segment.empty() || segment == "." || segment == ".." || segment.find('\\') != std::string::npos)
            return ScriptedReply::WithStatus(404);
        file /= segment;
    }
    std::ifstream in(file, std::ios::binary);
    if (relative.empty() || !std::filesystem::is_regular_file(file) || !in) return ScriptedReply::WithStatus(404);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ScriptedReply reply = ScriptedReply::Ok(bytes.str());
    const std::string extension = file.extension().string();
    reply.ContentType = extension == ".png" ? "image/png" : extension == ".json" ? "application/json" : "application/octet-stream";
    return reply;
}

ScriptedReply TestHttpServer::NextReply(const std::string& path) {
    std::lock_guard lock(_mutex);
    auto it = _scripts.find(path);
    // A script for the exact path comes first, then the folder, then the default. An empty script
    // counts as none, which also keeps size() - 1 below from wrapping round.
    if (it == _scripts.end() || it->second.first.empty()) {
        if (!_folderPrefix.empty() && path.starts_with(_folderPrefix)) return FileReply(path.substr(_folderPrefix.size()));
        return _default;
    }
    auto& [replies, next] = it->second;
    // The last reply repeats: with two scripted, the third request gets the second again.
    ScriptedReply reply = replies[std::min(next, replies.size() - 1)];
    ++next;
    return reply;
}

std::vector<RecordedRequest> TestHttpServer::RequestsTo(const std::string& path) const {
    std::vector<RecordedRequest> found;
    // Requests returns a copy, so moving entries out leaves the server's own record whole.
    for (auto& request : Requests())
        if (request.Path == path) found.push_back(std::move(request));
    return found;
}

std::vector<RecordedRequest> TestHttpServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

size_t TestHttpServer::RequestCount() const {
    std::lock_guard lock(_mutex);
    return _requests.size();
}

RecordedRequest TestHttpServer::LastRequest() const {
    std::lock_guard lock(_mutex);
    if (_requests.empty()) throw std::runtime_error("the test HTTP server received no request");
    return _requests.back();
}

// The count is of requests since the server started, not since this call; false means the time ran
// out first.
bool TestHttpServer::WaitForRequests(size_t count, int timeoutMs) const {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return _requests.size() >= count; });
}

void TestHttpServer::ReleaseHeld() {
    {
        std::lock_guard lock(_mutex);
        // Nothing sets this back, so replies marked Hold that come later are not held.
        _released = true;
    }
    _changed.notify_all();
}

}  // namespace cv::test
