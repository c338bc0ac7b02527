#pragma once
#include <string>

namespace cv {

// The values each deployment chooses, read from the built-in "config" text: the hosts the
// content loaders match and rewrite, the web-analytics service's host and tracking id and the
// demo account.
// The demo password is a secret: it is never written to a log.
struct DeploymentSettings {
    std::string DeliveryHost;
    std::string SecondDeliveryHost;
    std::string SecondDeliveryShortHost;
    std::string SecondDeliveryDomainSuffix;
    std::string StaticHost;
    // Empty: analytics sends nothing.
    std::string AnalyticsTrackingId;
    // Where usage hits go ("host" or "host:port", over HTTPS); empty: analytics sends nothing.
    std::string AnalyticsHost;
    std::string DemoLogin = "demo";
    std::string DemoPassword;
};

}  // namespace cv
