#pragma once
// The deployment's content hosts and the URL loaders' patience. Host names are matched and
// replaced as plain text; an empty name never matches.
#include <string>

namespace cv {

struct UrlLoaderSettings {
    // The primary delivery host ("cdn.example.com").
    std::string DeliveryHost;
    // The second delivery network: its longer and shorter host names (the longer contains
    // the shorter) and its domain suffix.
    std::string SecondDeliveryHost;
    std::string SecondDeliveryShortHost;
    std::string SecondDeliveryDomainSuffix;
    // The static-file host that takes over when a delivery host fails.
    std::string StaticHost;
    // Seconds of frame time a try may go without any progress.
    float TTL = 6000;
};

}  // namespace cv
