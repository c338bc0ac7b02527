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
    virtual bool IsDone() const = 0;
    // The round-trip time in milliseconds once done; -1 when the echo failed.
    virtual int32_t Time() const = 0;
};

// Starts pings of addresses (the platform's ICMP ping; tests inject their own).
class IRegionPinger {
public:
    virtual ~IRegionPinger() = default;
    virtual std::unique_ptr<IRegionPing> Ping(const std::string& ip) = 0;
};

// The platform's name resolver: every address of a host as text. Throws on failure.
class IHostResolver {
public:
    virtual ~IHostResolver() = default;
    virtual std::vector<std::string> ResolveAll(const std::string& host) = 0;
};

}  // namespace cv
