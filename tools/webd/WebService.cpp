#include "WebService.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "base/CaseFolding.h"
#include "base/EnumNames.h"

namespace cv::webd {

void LogLine(const std::string& line) {
    std::fprintf(stdout, "webd: %s\n", line.c_str());
    std::fflush(stdout);
}

std::string Printable(const std::string& text) {
    std::string out;
    const size_t shown = std::min<size_t>(text.size(), 200);
    for (size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : text[i];
    }
    if (text.size() > shown) out += "...";
    return out;
}

namespace {

constexpr const char* SessionCookie = "cv-jwt";

// Whether the request that this worker thread is serving was recorded by the handler. The
// handler records before it answers, so a client that has its answer finds its request in the
// record; the logger records what never reached the handler (a body over the limit, say).
thread_local bool RecordedByHandler = false;

// The body as the record keeps it: the password of a sign-in is not written to the file.
// A sign-in body that cannot be read (or is larger than any the client sends) is left out.
std::string RecordedBody(const std::string& path, const std::string& body) {
    if (path.size() < 5 || path.compare(path.size() - 5, 5, "/auth") != 0) return body;
    constexpr const char* Hidden = "<hidden>";
    if (body.size() > 4096) return Hidden;
    auto json = nlohmann::ordered_json::parse(body, nullptr, false);
    if (!json.is_object()) return Hidden;
    for (auto& [key, value] : json.items())
        if (EqualsIgnoreCase(key, "Password")) value = Hidden;
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The value of the session cookie among the request's cookies; empty without one.
std::string SessionToken(const httplib::Request& req) {
    auto range = req.headers.equal_range("Cookie");
    for (auto it = range.first; it != range.second; ++it) {
        const std::string& text = it->second;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find(';', start);
            if (end == std::string::npos) end = text.size();
            std::string pair = text.substr(start, end - start);
            const size_t first = pair.find_first_not_of(' ');
            pair = first == std::string::npos ? "" : pair.substr(first);
            const size_t equals = pair.find('=');
            if (equals != std::string::npos && pair.substr(0, equals) == SessionCookie) return pair.substr(equals + 1);
            start = end + 1;
        }
    }
    return {};
}

}  // namespace

WebService::WebService(ServiceOptions options) : _options(std::move(options)) {}

WebService::~WebService() {
    if (_record) std::fclose(_record);
}

bool WebService::Start() {
    DataFolder data;
    std::string reason;
    if (!data.Open(_options.Data, reason)) {
        LogLine(reason);
        return false;
    }
    const std::string root = data.Root().string();
    if (!_options.RecordPath.empty()) {
        _record = std::fopen(_options.RecordPath.c_str(), "w");
        if (!_record) {
            LogLine("cannot write the record file " + Printable(_options.RecordPath.string()));
            return false;
        }
    }
    _api = std::make_unique<WebApi>(std::move(data));
    _server = std::make_unique<httplib::Server>();
    _server->set_payload_max_length(_options.MaxBodyBytes);

    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Record(req.method, req.target, RecordedBody(req.path, req.body));
        RecordedByHandler = true;
        Call call;
        call.Method = req.method;
        Reply reply;
        if (!WebApi::SplitPath(req.path, call.Segments)) {
            reply = Reply::Error(403, "the path leaves the data folder");
        } else {
            for (const auto& [key, value] : req.params) call.Query[key] = value;
            call.Body = req.body;
            call.SessionToken = SessionToken(req);
            reply = _api->Handle(call);
        }
        res.status = reply.Status;
        res.set_content(reply.Body, reply.ContentType.c_str());
    };
    _server->Get(".*", handler);
    _server->Post(".*", handler);
    _server->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        LogLine(Printable(req.method) + " " + Printable(req.path) + " " + std::to_string(res.status));
        if (!RecordedByHandler) Record(req.method, req.target, RecordedBody(req.path, req.body));
        RecordedByHandler = false;
    });

    const int port = _options.Port == 0 ? _server->bind_to_any_port(_options.BindAddress)
                                        : (_server->bind_to_port(_options.BindAddress, _options.Port) ? _options.Port : -1);
    if (port <= 0) {
        LogLine("cannot bind " + Printable(_options.BindAddress) + ":" + std::to_string(_options.Port));
        return false;
    }
    _port = static_cast<uint16_t>(port);
    LogLine("serving " + Printable(root));
    LogLine("listening on " + _options.BindAddress + ":" + std::to_string(_port));
    return true;
}

void WebService::Run() {
    if (_server) _server->listen_after_bind();
    LogLine("stopped");
}

void WebService::Stop() {
    if (_server) _server->stop();
}

void WebService::Record(const std::string& method, const std::string& target, const std::string& body) {
    if (!_record) return;
    nlohmann::ordered_json line = {{"Method", method}, {"Path", target}, {"Body", body}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::lock_guard<std::mutex> guard(_recordLock);
    std::fprintf(_record, "%s\n", text.c_str());
    std::fflush(_record);
}

}  // namespace cv::webd
