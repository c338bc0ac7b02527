#pragma once
#include <string>

namespace cv {

// What the web transport reports to usage analytics about retried requests. The label is
// the absolute path of the request's address (no host, no query).
class IApiRetryAnalytics {
public:
    virtual ~IApiRetryAnalytics() = default;
    // A retry was scheduled ("Health" / "ApiRetry-Failure").
    virtual void SendRetryFailure(const std::string& label) = 0;
    // A retried request ended with an answer that is not retried ("Health" / "ApiRetry-Success").
    virtual void SendRetrySuccess(const std::string& label) = 0;
};

}  // namespace cv
