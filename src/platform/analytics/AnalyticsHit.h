#pragma once
// One hit of the web-analytics service's measurement protocol: its type ("event", "timing",
// "exception") and its own parameters in the order they were added ("ec", "ea", ...). The
// client adds what every hit carries (protocol version, tracking id, client id, application).
#include <string>
#include <utility>
#include <vector>

namespace cv {

struct AnalyticsHit {
    std::string Type;
    std::vector<std::pair<std::string, std::string>> Parameters;

    void Add(std::string name, std::string value) { Parameters.emplace_back(std::move(name), std::move(value)); }
};

// What a client is set up with. The host and the tracking id are settings of the
// deployment, never built in.
struct AnalyticsClientSettings {
    std::string TrackingId;
    std::string ClientId;
    std::string AppName;
    std::string AppVersion;
    bool UseHttps = true;
    // "collect.example.net" or "127.0.0.1:8080": where hits go; empty sends nothing.
    std::string Host;
    // Empty: no user id is sent.
    std::string UserId;
};

}  // namespace cv
