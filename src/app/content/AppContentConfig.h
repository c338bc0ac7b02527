#pragma once
// The application configuration as the content loaders read it, and the deployment's content
// hosts as the URL loaders' settings.
#include <memory>

#include "app/IConfig.h"
#include "core/resources/IContentConfig.h"
#include "core/resources/UrlLoaderSettings.h"

namespace cv {

class AppContentConfig : public IContentConfig {
public:
    explicit AppContentConfig(std::shared_ptr<IConfig> config) : _config(std::move(config)) {}
    std::string CurrentCDN() const override { return _config->CurrentCDN(); }
    std::string CdnPullUrl() const override { return _config->CdnPullUrl(); }
    ModelMode ClientMode() const override { return static_cast<ModelMode>(static_cast<int32_t>(_config->Mode())); }

    // The hosts of the deployment; the time-out keeps its default.
    static UrlLoaderSettings UrlLoaderSettingsOf(const DeploymentSettings& deployment);

private:
    std::shared_ptr<IConfig> _config;
};

}  // namespace cv
