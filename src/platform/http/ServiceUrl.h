#pragma once
#include <optional>
#include <string>

namespace cv {

// The parts of an absolute address, with the host in lower case and the port filled in
// from the scheme when the address names none.
struct UrlParts {
    std::string Scheme;
    std::string Host;
    int Port = 0;
    std::string Path;
    std::string Query;
};

// Which addresses belong to the service. Session cookies and the service headers go only to
// these: the address must name a service path ("/api/", "/playground/" or "/rooms/", without
// regard to case) and have the scheme, host and port of a configured service base
// (Config::ApiUrl or Config::ContentUrl).
class ServiceUrl {
public:
    // The parts of an absolute http or https address; nullopt for anything else.
    static std::optional<UrlParts> Parse(const std::string& url);
    // Whether two addresses share scheme, host and port.
    static bool SameOrigin(const std::string& a, const std::string& b);
    // The path of an address, without host and query; empty when it cannot be read.
    static std::string AbsolutePath(const std::string& url);

    // Whether the lower-cased address contains one of the service path parts.
    static bool HasServicePath(const std::string& url);
    // Whether the address has the origin of a configured service base.
    static bool IsServiceOrigin(const std::string& url);
    // Both: the request is one to the service and may carry its headers and session data.
    static bool IsServiceRequest(const std::string& url) { return HasServicePath(url) && IsServiceOrigin(url); }
};

}  // namespace cv
