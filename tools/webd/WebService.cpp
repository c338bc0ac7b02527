#include "WebService.h"

#include <httplib.h>

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

#include "HttpServer.h"
#include "base/CaseFolding.h"
#include "base/EnumNames.h"
#include "service/json/JsonRecord.h"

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
// record; the logger records what never reached the handler (a request refused before it was
// routed, say).
thread_local bool RecordedByHandler = false;

// What the record never holds: the values of these keys, at any depth of a JSON body and in
// the query of a path.
bool SecretName(std::string_view name) {
    return EqualsIgnoreCase(name, "Password") || EqualsIgnoreCase(name, "Token") || EqualsIgnoreCase(name, "Cookie");
}

constexpr const char* Hidden = "<hidden>";

// Hides the values of secret keys in place; whether there was one.
bool HideSecrets(JsonValue& json) {
    bool hidden = false;
    if (json.is_object()) {
        for (auto& [key, value] : json.items()) {
            if (SecretName(key)) {
                value = Hidden;
                hidden = true;
            } else {
                hidden = HideSecrets(value) || hidden;
            }
        }
    } else if (json.is_array()) {
        for (auto& item : json) hidden = HideSecrets(item) || hidden;
    }
    return hidden;
}

// Whether the path names the sign-in call in any of its forms (letter case, empty segments,
// a trailing slash): its last segment is "auth".
bool SignInPath(const std::string& path) {
    const size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return false;
    const size_t start = path.rfind('/', end);
    return EqualsIgnoreCase(std::string_view(path).substr(start + 1, end - start), "auth");
}

// Whether a text names a secret key, or has escapes that could spell one.
bool MayNameASecret(std::string_view text) {
    auto holds = [&](std::string_view name) {
        return std::search(text.begin(), text.end(), name.begin(), name.end(),
                           [](char a, char b) { return ToLowerAscii(a) == b; }) != text.end();
    };
    return text.find('\\') != std::string_view::npos || holds("password") || holds("token") || holds("cookie");
}

// The body as the record keeps it: the secrets of a JSON body hidden. A sign-in body that
// cannot be read (or is larger than any the client sends) is left out whole.
std::string RecordedBody(const std::string& path, const std::string& body) {
    const bool signIn = SignInPath(path);
    if (signIn && body.size() > 4096) return Hidden;
    if (!signIn && !MayNameASecret(body)) return body;
    JsonValue json;
    try {
        json::ParseText(body, json, "");
    } catch (const JsonParseError&) {
        return signIn ? Hidden : body;
    }
    if (signIn && !json.is_object()) return body.empty() ? body : Hidden;
    if (!HideSecrets(json)) return body;
    return json.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

// The request's target as the record keeps it: the values of secret query parameters hidden.
std::string RecordedTarget(const std::string& target) {
    const size_t query = target.find('?');
    if (query == std::string::npos) return target;
    std::string out = target.substr(0, query + 1);
    size_t start = query + 1;
    while (start <= target.size()) {
        size_t end = target.find('&', start);
        if (end == std::string::npos) end = target.size();
        const std::string part = target.substr(start, end - start);
        const std::string name = part.substr(0, part.find('='));
        out += SecretName(httplib::detail::decode_url(name, true)) ? name + "=" + Hidden : part;
        if (end < target.size()) out += '&';
        start = end + 1;
    }
    return out;
}

void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.Status;
    res.set_content(reply.Body, reply.ContentType.c_str());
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
    _server = std::make_unique<HttpServer>(_options.Connections);
    _server->set_payload_max_length(_options.MaxBodyBytes);

    auto answer = [this](const httplib::Request& req, const std::string& body, httplib::Response& res) {
        Record(req.method, req.target, RecordedBody(req.path, body));
        RecordedByHandler = true;
        Call call;
        call.Method = req.method;
        Reply reply;
        if (!WebApi::SplitPath(req.path, call.Segments)) {
            reply = Reply::Error(403, "the path leaves the data folder");
        } else {
            for (const auto& [key, value] : req.params) call.Query[key] = value;
            call.Body = body;
            call.SessionToken = SessionToken(req);
            reply = _api->Handle(call);
        }
        Send(res, reply);
    };
    // A body is bounded however it arrives: by its length before it is read, and as it is read
    // when it comes in chunks or compressed (inflated only up to the limit).
    _server->Post(".*", [this, answer](const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& reader) {
        std::string body;
        bool tooLarge = false;
        const bool read = reader([&](const char* data, size_t length) {
            tooLarge = length > _options.MaxBodyBytes - body.size();
            if (!tooLarge) body.append(data, length);
            return !tooLarge;
        });
        if (read) return answer(req, body, res);
        Record(req.method, req.target, "");
        RecordedByHandler = true;
        HttpServer::CloseAfterThisAnswer();
        res.set_header("Connection", "close");
        if (tooLarge || res.status == 413)
            Send(res, Reply::Error(413, "the body is larger than " + std::to_string(_options.MaxBodyBytes) + " bytes"));
        else if (res.status == 415)
            Send(res, Reply::Error(415, "the body's encoding is not known"));
        else
            Send(res, Reply::Error(400, "the body did not arrive whole"));
    });
    _server->Get(".*", [answer](const httplib::Request& req, httplib::Response& res) { answer(req, req.body, res); });
    // The library reads the body of any other request whole before it routes it: one that
    // comes in chunks or compressed, which no length bounds, is refused unread.
    _server->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.method == "POST" || (!req.has_header("Content-Encoding") && !req.has_header("Transfer-Encoding")))
            return httplib::Server::HandlerResponse::Unhandled;
        HttpServer::CloseAfterThisAnswer();
        res.set_header("Connection", "close");
        Send(res, Reply::Error(400, "only a POST may send a body in chunks or compressed"));
        return httplib::Server::HandlerResponse::Handled;
    });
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
    if (!_server->StartServing()) {
        LogLine("cannot start serving connections");
        return false;
    }
    LogLine("serving " + Printable(root));
    LogLine("listening on " + _options.BindAddress + ":" + std::to_string(_port));
    return true;
}

void WebService::Run() {
    if (_server) {
        _server->listen_after_bind();
        _server->StopServing();
    }
    LogLine("stopped");
}

void WebService::Stop() {
    if (_server) _server->stop();
}

void WebService::Record(const std::string& method, const std::string& target, const std::string& body) {
    if (!_record) return;
    nlohmann::ordered_json line = {{"Method", method}, {"Path", RecordedTarget(target)}, {"Body", body}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::lock_guard<std::mutex> guard(_recordLock);
    std::fprintf(_record, "%s\n", text.c_str());
    std::fflush(_record);
}

}  // namespace cv::webd
