#pragma once
// Sends each hit at once as one form-encoded POST to "/collect" of the configured host, over
// HTTPS (libcurl verifies the certificate and the host name) unless the settings turn it off,
// which only tests against a local server do. Hits are neither batched nor kept offline: one
// that cannot be delivered is dropped with a warning. A failure is never logged at error
// level, so error reporting cannot feed on its own failures.
#include <cstddef>
#include <string>

#include "platform/analytics/IAnalyticsClient.h"

namespace cv {

class MeasurementProtocolClient final : public IAnalyticsClient {
public:
    void Initialize(const AnalyticsClientSettings& settings) override;
    bool AnalyticsDisabled() const override { return _url.empty(); }
    void Send(const AnalyticsHit& hit) override;

    // The form body of a hit: the common parameters, then the hit's own, each escaped.
    std::string Body(const AnalyticsHit& hit) const;

private:
    AnalyticsClientSettings _settings;
    std::string _url;
};

}  // namespace cv
