/*
 * Lists the members that ConfigData's JSON reading and writing cover; a member added to the struct
 * needs its name here too.
 */
#include "app/ConfigData.h"

#include "service/json/JsonRecord.h"

namespace cv {

CV_JSON_RECORD(ConfigData, asset_policy, connection, delivery_host, second_delivery_host, second_delivery_short_host,
               second_delivery_domain_suffix, static_host, analytics_tracking_id, analytics_host, demo_login, demo_password)

}  // namespace cv
