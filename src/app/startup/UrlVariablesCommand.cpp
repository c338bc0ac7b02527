/*
 * Writes the fixed start values of a run into two configurations, the application's own and the
 * model's, and then brings up the connection service and, when present, analytics. Execute retains
 * the command and calls CompleteHandler, which passes straight on to ApplyDefaults; that applies
 * the values and releases the command. No part of this waits, so the command has already released
 * itself when CompleteHandler returns.
 */
#include "app/startup/UrlVariablesCommand.h"

#include <optional>

#include "app/IMobileShell.h"
#include "app/mvcs/Config.h"
#include "app/services/IConnectionService.h"
#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/logging/DefaultLogger.h"
#include "core/IAnalytics.h"
#include "model/Config.h"
#include "platform/compose/Injector.h"

namespace cv {

namespace {
constexpr float kScrollFactor = 1.0f;
constexpr ClientMode kClientMode = ClientMode::Demo;
constexpr PlayMode kPlayMode = PlayMode::Online;
constexpr int32_t kContentId = 1;
constexpr int32_t kChatMessageCharLimit = 140;
constexpr const char* kLanguage = "en";
constexpr const char* kAppName = "corvana";
}  // namespace

UrlVariablesCommand::UrlVariablesCommand(Injector& injector)
    : _config(std::dynamic_pointer_cast<mvcs::Config>(injector.Get<IConfig>())),
      _modelConfig(injector.Get<Config>().get()),
      _analytics(injector.TryGet<IAnalytics>()),
      _connectionService(injector.Get<IConnectionService>()),
      _shell(injector.Get<IMobileShell>()) {
    // The cast gives null when the registered IConfig is of another type. Throwing here makes the
    // step fail while it is being made, before any value is written.
    if (!_config) throw InvalidOperationException("The start variables write the application's own configuration");
}

void UrlVariablesCommand::Execute() {
    // Paired with the Release at the end of ApplyDefaults.
    Retain();
    // The phone client is handed no start variables.
    CompleteHandler("");
    _modelConfig->SetPlatform(ClientPlatformType::Android);
}

void UrlVariablesCommand::CompleteHandler(const std::string& text) {
    Log::Info("UrlVariablesCommand CompleteHandler");
    Log::Debug("Url variables json string: " + text);
    // An empty text holds no variables.
    Log::Debug("Url variables: one or more variables are not defined.");
    Log::Debug("Url variables: fallback to default values.");
    ApplyDefaults();
}

void UrlVariablesCommand::ApplyDefaults() {
    const std::string apiUrl = _shell->ApiBaseUrl();
    // The placeholders are numbered out of order: {3} picks the last argument, so the play mode is
    // printed right after the client mode.
    Log::Info(Format("Url variables: Mode = {0}-{3}, ContentId = {1}, ApiUrl: '{2}'", kClientMode, kContentId,
                                apiUrl, kPlayMode));
    _modelConfig->SetApiUrl(apiUrl);
    _modelConfig->SetContentUrl(_shell->ContentBaseUrl());
    _config->SetMode(kClientMode);
    // The default game-server URL is empty, so a preferred server set before is kept.
    _config->SetPlayMode(kPlayMode);
    _config->SetContentId(kContentId);
    _modelConfig->SetPlayMode(kPlayMode);
    _config->SetContentDescription("");
    _config->SetContentPreviewUrl("");
    _config->SetChatMessageCharLimit(kChatMessageCharLimit);
    _config->SetMouseScrollFactor(kScrollFactor);
    if (kClientMode == ClientMode::Demo)
        if (auto logger = std::dynamic_pointer_cast<DefaultLogger>(Log::Logger())) logger->HideConsole();
    // Comes after the URLs, both modes and the content id have been written; only the language
    // follows it.
    _connectionService->Init();
    _config->SetLocalization(kLanguage);
    if (_analytics) {
        _analytics->Initialize(_config->Deployment().AnalyticsTrackingId, kAppName, _shell->AppVersion(), true, true, "");
        _analytics->SendSystemInfo();
    }
    // Reached only when nothing above threw; it ends the hold taken in Execute.
    Release();
}

}  // namespace cv
