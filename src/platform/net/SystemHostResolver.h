#pragma once
#include "service/connection/IRegionPinger.h"

namespace cv {

// The system's name resolver (getaddrinfo): IPv4 and IPv6 addresses as text.
class SystemHostResolver : public IHostResolver {
public:
    std::vector<std::string> ResolveAll(const std::string& host) override;
};

}  // namespace cv
