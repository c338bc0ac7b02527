#pragma once
#include "platform/analytics/AnalyticsHit.h"

namespace cv {

// The web-analytics client: sends whole hits to the analytics service. Main thread only.
class IAnalyticsClient {
public:
    virtual ~IAnalyticsClient() = default;
    virtual void Initialize(const AnalyticsClientSettings& settings) = 0;
    // True until a usable set of settings was given: a disabled client sends nothing.
    virtual bool AnalyticsDisabled() const = 0;
    virtual void Send(const AnalyticsHit& hit) = 0;
};

}  // namespace cv
