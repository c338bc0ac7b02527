#pragma once
// The HTTP side of webd: binds the port, turns each request into a Call for WebApi, logs one
// line per request (method, path, status; never a header, cookie or token) and, when asked,
// records every request (method, path with query, body) as one JSON line of a file, with the
// values of passwords, tokens and cookies hidden.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "ConnectionLimits.h"
#include "WebApi.h"

namespace cv::webd {

class HttpServer;

struct ServiceOptions {
    std::string BindAddress = "127.0.0.1";
    // 0 lets the system pick a free port; the log names the one bound.
    uint16_t Port = 0;
    std::filesystem::path Data;
    // Empty: requests are not recorded.
    std::filesystem::path RecordPath;
    // Larger request bodies are refused with 413: before they are read when their length is
    // given, as they are read when they come in chunks or compressed.
    size_t MaxBodyBytes = 8 * 1024 * 1024;
    ConnectionLimits Connections;
};

class WebService {
public:
    explicit WebService(ServiceOptions options);
    ~WebService();
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // Opens the data folder and the record file and binds the port; false (with a logged
    // reason) when one of them fails.
    bool Start();
    uint16_t Port() const { return _port; }
    // Serves until Stop() is called from another thread.
    void Run();
    void Stop();

private:
    void Record(const std::string& method, const std::string& target, const std::string& body);

    ServiceOptions _options;
    std::unique_ptr<HttpServer> _server;
    std::unique_ptr<WebApi> _api;
    uint16_t _port = 0;
    std::mutex _recordLock;
    std::FILE* _record = nullptr;
};

// One line of the service's log on standard output; control characters of outside texts are
// replaced, so a path cannot forge log lines.
void LogLine(const std::string& line);
std::string Printable(const std::string& text);

}  // namespace cv::webd
