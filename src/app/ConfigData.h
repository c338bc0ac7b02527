#pragma once
#include <string>

#include "service/json/Json.h"

namespace cv {

// The built-in resource text "config". Members are named as the text's keys. Beside the
// asset policy and the (unused) connection it carries the deployment's settings; a key
// that is missing keeps the default below.
struct ConfigData {
    std::string asset_policy;
    std::string connection;
    std::string delivery_host;
    std::string second_delivery_host;
    std::string second_delivery_short_host;
    std::string second_delivery_domain_suffix;
    std::string static_host;
    std::string analytics_tracking_id;
    std::string analytics_host;
    std::string demo_login = "demo";
    std::string demo_password;

    void ToJson(JsonWriter& json) const;
    void FromJson(const JsonValue& json);
};

}  // namespace cv
