/*
 * Fills the asset policy and the deployment settings from built-in JSON at construction, and
 * throws before an instance exists if that text is unusable. It also chooses the bundle address
 * and clears the first-connect flag.
 */
#include "app/mvcs/Config.h"

#include <stdexcept>

#include "app/BuiltInTexts.h"
#include "app/ConfigData.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "core/ParserUtils.h"
#include "service/json/JsonRecord.h"

namespace cv::mvcs {

Config::Config(const BuiltInTexts& resources, const IJsonConverter& json) {
    auto text = resources.Load("config");
    if (!text) throw InvalidOperationException("The built-in resource \"config\" is missing");
    auto data = json.To<ConfigData>(*text);
    if (!data) throw JsonParseError("The built-in resource \"config\" holds no object");
    _assetPolicy = ParserUtils::ParseEnum<AssetPolicies>(data->asset_policy);
    _deployment.DeliveryHost = data->delivery_host;
    _deployment.SecondDeliveryHost = data->second_delivery_host;
    _deployment.SecondDeliveryShortHost = data->second_delivery_short_host;
    _deployment.SecondDeliveryDomainSuffix = data->second_delivery_domain_suffix;
    _deployment.StaticHost = data->static_host;
    _deployment.AnalyticsTrackingId = data->analytics_tracking_id;
    _deployment.AnalyticsHost = data->analytics_host;
    _deployment.DemoLogin = data->demo_login;
    _deployment.DemoPassword = data->demo_password;
}

std::string Config::CurrentCDN() const {
    // A pull address takes precedence over the bundles address. No separator is added, so it must
    // end in a slash: "cdn/" gives "cdn/static/bundles/app/", while "cdn" would give
    // "cdnstatic/bundles/app/".
    if (_cdnPullUrl.empty()) return _bundlesUrl;
    return _cdnPullUrl + "static/bundles/app/";
}

void Config::ResetConnectStatus() {
    Log::Debug("Reset FirstConnect flag as player connected successfully.");
    _firstConnect = false;
}

}  // namespace cv::mvcs
