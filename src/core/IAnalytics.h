#pragma once
// The usage-analytics service, as far as the content loaders report to it.
#include <string>

namespace cv {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // One error report ("UrlLoader", "Failed loading bundle from CDN. Url: ...").
    virtual void SendError(const std::string& category, const std::string& message) = 0;
};

}  // namespace cv
