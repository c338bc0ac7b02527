/*
 * Builds the URL loader settings by copying the five host fields as they are, so an empty
 * deployment value stays empty in the result.
 */
#include "app/content/AppContentConfig.h"

namespace cv {

UrlLoaderSettings AppContentConfig::UrlLoaderSettingsOf(const DeploymentSettings& deployment) {
    UrlLoaderSettings settings;
    settings.DeliveryHost = deployment.DeliveryHost;
    settings.SecondDeliveryHost = deployment.SecondDeliveryHost;
    settings.SecondDeliveryShortHost = deployment.SecondDeliveryShortHost;
    settings.SecondDeliveryDomainSuffix = deployment.SecondDeliveryDomainSuffix;
    settings.StaticHost = deployment.StaticHost;
    return settings;
}

}  // namespace cv
