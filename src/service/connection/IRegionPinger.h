#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cv {

// One running ICMP echo: polled frame by frame.
class IRegionPing {
public:
    virtual ~IRegionPing() = default;
    // Polls the echo (it may read its reply and release its socket), so it is no const query.
    virtual bool IsDone() = 0;
    // The round-trip time in milliseconds once done; -1 when the echo failed.
    virtual int32_t Time() const = 0;
};

// Starts pings of addresses (the platform's ICMP ping; tests inject their own).
class IRegionPinger {
public:
    virtual ~IRegionPinger() = default;
    virtual std::unique_ptr<IRegionPing> Ping(const std::string& ip) = 0;
};

// One request of the HTTP probe (the engine's web download), polled frame by frame;
// dropping it abandons the request.
class IWebProbe {
public:
    virtual ~IWebProbe() = default;
    virtual bool IsDone() const = 0;
    // Whether it ended with an answer and no error.
    virtual bool Succeeded() const = 0;
};

// Starts the HTTP probe's requests; throws when one cannot be started.
class IWebProber {
public:
    virtual ~IWebProber() = default;
    virtual std::unique_ptr<IWebProbe> Get(const std::string& url) = 0;
};

// The platform's name resolver: every address of a host as text. Throws on failure.
class IHostResolver {
public:
    virtual ~IHostResolver() = default;
    virtual std::vector<std::string> ResolveAll(const std::string& host) = 0;
};

}  // namespace cv
