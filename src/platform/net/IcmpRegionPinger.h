#pragma once
#include "service/connection/IRegionPinger.h"

namespace cv {

// ICMP echo of an IPv4 or IPv6 address, polled without blocking. Uses the unprivileged
// ICMP socket where the system allows it and a raw socket otherwise; where neither may be
// opened every ping fails (no time).
class IcmpRegionPinger : public IRegionPinger {
public:
    std::unique_ptr<IRegionPing> Ping(const std::string& ip) override;
};

}  // namespace cv
