#pragma once
// The answers of the local web service: the web API under /api and the content host under
// /content, from the data folder and from the state that the calls keep. Independent of the
// HTTP server, so every answer is one call of Handle. Thread-safe: the server calls it from
// its worker threads, and one lock guards all kept state.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DataFolder.h"

namespace cv::webd {

struct ApiState;

// One received request, as far as the answers need it.
struct Call {
    std::string Method;
    // The decoded path, split at '/', empty segments left out (so "/api//users" is api, users).
    std::vector<std::string> Segments;
    std::map<std::string, std::string> Query;
    std::string Body;
    // The session cookie's value; empty without one.
    std::string SessionToken;
};

struct Reply {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json; charset=utf-8";

    static Reply Of(std::string body, int status = 200) { return Reply{status, std::move(body)}; }
    // An error with its reason, as {"Message": reason}.
    static Reply Error(int status, const std::string& reason);
};

class WebApi {
public:
    // A table keeps its latest chat entries, this many; a chat line (a message, a guest's
    // display name) longer than MaxChatLineBytes is refused, so what a table keeps is bounded
    // in bytes too.
    static constexpr size_t MaxChatEntries = 1000;
    static constexpr size_t MaxChatLineBytes = 4096;

    explicit WebApi(DataFolder data);
    ~WebApi();
    WebApi(const WebApi&) = delete;
    WebApi& operator=(const WebApi&) = delete;

    Reply Handle(const Call& call);

    // Splits a decoded path into its segments; false when one of them could leave the data
    // folder ("." or "..", a backslash, a NUL).
    static bool SplitPath(const std::string& path, std::vector<std::string>& segments);

private:
    Reply Api(const Call& call, const std::vector<std::string>& path);
    Reply Content(const std::vector<std::string>& path);
    Reply File(const std::string& relative, const std::string& contentType);

    DataFolder _data;
    std::mutex _lock;
    std::unique_ptr<ApiState> _state;
};

}  // namespace cv::webd
