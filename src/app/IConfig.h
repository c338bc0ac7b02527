#pragma once
#include <cstdint>
#include <string>

#include "app/AssetPolicies.h"
#include "app/ClientMode.h"
#include "app/DeploymentSettings.h"
#include "model/PlayMode.h"

namespace cv {

// The application's configuration: one object for the process, shared by every consumer,
// apart from the domain Config. Writers that need more than these setters (the start
// variables, the client configuration reply) hold the implementing class.
class IConfig {
public:
    virtual ~IConfig() = default;

    virtual bool FirstConnect() const = 0;
    virtual AssetPolicies AssetPolicy() const = 0;
    // The base of versions, manifest and bundle URLs.
    virtual std::string CurrentCDN() const = 0;
    virtual const std::string& CdnPullUrl() const = 0;
    virtual ClientMode Mode() const = 0;
    virtual cv::PlayMode PlayMode() const = 0;
    virtual void SetPlayMode(cv::PlayMode value) = 0;
    virtual int32_t ContentId() const = 0;
    virtual const std::string& ContentName() const = 0;
    virtual const std::string& ContentDescription() const = 0;
    virtual const std::string& ContentPreviewUrl() const = 0;
    virtual const std::string& GameServerUrl() const = 0;
    virtual void SetGameServerUrl(std::string value) = 0;
    virtual int32_t ChatMessageCharLimit() const = 0;
    virtual float MouseScrollFactor() const = 0;
    // Called whenever the game connection reports that it is connected.
    virtual void ResetConnectStatus() = 0;
    virtual const std::string& Localization() const = 0;
    virtual void SetLocalization(std::string value) = 0;
    virtual void SetContentId(int32_t contentId) = 0;
    virtual const DeploymentSettings& Deployment() const = 0;
};

}  // namespace cv
