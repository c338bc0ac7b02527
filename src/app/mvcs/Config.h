/*
 * Keeps the settings as plain values behind IConfig. Setters marked override can be called through
 * that interface; the rest need the concrete class, which limits who can change the mode or the
 * bundle addresses. No setter notifies anyone, so code that reads a value before it is set gets
 * the default.
 */
#pragma once
#include <cstdint>
#include <string>

#include "app/IConfig.h"

namespace cv {
// Declared in cv because a declaration inside cv::mvcs would name a different class.
class BuiltInTexts;
class IJsonConverter;
}  // namespace cv

namespace cv::mvcs {

// The application configuration. The constructor reads the built-in text "config" (the
// asset policy and the deployment's settings); the start variables and the mobile shell's
// client configuration reply fill the rest through the setters.
class Config : public IConfig {
public:
    // Fails when the text "config" is missing, is no JSON object, or names no asset policy
    // ("Undefined AssetPolicies: \"cdn\"").
    Config(const BuiltInTexts& resources, const IJsonConverter& json);

    // True until ResetConnectStatus is called; no setter turns it back on.
    bool FirstConnect() const override { return _firstConnect; }
    AssetPolicies AssetPolicy() const override { return _assetPolicy; }
    std::string CurrentCDN() const override;
    // The string getters return references to the members, so a held reference shows the new text
    // after a setter runs. Copy the string to keep the old value.
    const std::string& CdnPullUrl() const override { return _cdnPullUrl; }
    ClientMode Mode() const override { return _mode; }
    // The type is written cv::PlayMode because inside this class the plain name means this method.
    cv::PlayMode PlayMode() const override { return _playMode; }
    void SetPlayMode(cv::PlayMode value) override { _playMode = value; }
    int32_t ContentId() const override { return _contentId; }
    const std::string& ContentName() const override { return _contentName; }
    const std::string& ContentDescription() const override { return _contentDescription; }
    const std::string& ContentPreviewUrl() const override { return _contentPreviewUrl; }
    const std::string& GameServerUrl() const override { return _gameServerUrl; }
    void SetGameServerUrl(std::string value) override { _gameServerUrl = std::move(value); }
    int32_t ChatMessageCharLimit() const override { return _chatMessageCharLimit; }
    float MouseScrollFactor() const override { return _mouseScrollFactor; }
    void ResetConnectStatus() override;
    const std::string& Localization() const override { return _localization; }
    void SetLocalization(std::string value) override { _localization = std::move(value); }
    void SetContentId(int32_t contentId) override { _contentId = contentId; }
    // Written only by the constructor; there is no setter for it.
    const DeploymentSettings& Deployment() const override { return _deployment; }

    // Replaces the policy that the constructor read from the built-in text.
    void SetAssetPolicy(AssetPolicies value) { _assetPolicy = value; }
    // The stored address as it was set. CurrentCDN returns it only while the pull address is
    // empty.
    const std::string& BundlesUrl() const { return _bundlesUrl; }
    void SetBundlesUrl(std::string value) { _bundlesUrl = std::move(value); }
    void SetCdnPullUrl(std::string value) { _cdnPullUrl = std::move(value); }
    void SetMode(ClientMode value) { _mode = value; }
    void SetContentName(std::string value) { _contentName = std::move(value); }
    void SetContentDescription(std::string value) { _contentDescription = std::move(value); }
    void SetContentPreviewUrl(std::string value) { _contentPreviewUrl = std::move(value); }
    void SetChatMessageCharLimit(int32_t value) { _chatMessageCharLimit = value; }
    void SetMouseScrollFactor(float value) { _mouseScrollFactor = value; }

private:
    bool _firstConnect = true;
    // The constructor overwrites this default, so it is not what a caller sees afterwards.
    AssetPolicies _assetPolicy = AssetPolicies::CDN;
    std::string _bundlesUrl;
    std::string _cdnPullUrl;
    // Stays Undefined until SetMode. The mode has to be set before the start commands run, since
    // StartGameModeCommand requests no content for a mode it does not list.
    ClientMode _mode = ClientMode::Undefined;
    int32_t _contentId = 0;
    std::string _contentName;
    cv::PlayMode _playMode = cv::PlayMode::Online;
    std::string _contentDescription;
    std::string _contentPreviewUrl;
    int32_t _chatMessageCharLimit = 0;
    float _mouseScrollFactor = 0;
    std::string _localization;
    std::string _gameServerUrl;
    DeploymentSettings _deployment;
};

}  // namespace cv::mvcs
