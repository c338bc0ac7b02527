/*
 * Execute builds a web client for the configuration address and hands it to BaseAction; the two
 * handlers turn the outcome into callbacks.
 */
#include "mobile/GetServerAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "model/Config.h"
#include "service/web/IWebClient.h"
#include "service/web/WebClientFactory.h"

namespace cv {

void GetServerAction::Execute() {
    std::shared_ptr<IWebClient> client;
    try {
        auto factory = WebClientFactory::Instance();
        if (!factory) throw InvalidOperationException("No web client factory is installed");
        client = factory->Get(Config::Instance().ApiUrl() + "client/config?format=json");
    } catch (const std::exception& error) {
        Log::Error("The client configuration cannot be asked for", error);
        // Without a client neither handler will run, so whoever waits on _onDone is released from
        // here.
        if (_onDone) _onDone();
        return;
    }
    BaseAction::Execute(std::move(client));
}

void GetServerAction::OnComplete(IWebClient& sender) {
    // Main applies the text in _onConfig and releases its waiters in _onDone, so this order lets
    // them see the new settings.
    if (_onConfig) _onConfig(sender.ResponseText().value_or(""));
    if (_onDone) _onDone();
}

void GetServerAction::OnError(IWebClient& sender) {
    Log::Warn("The client configuration was not received: {0}",
              std::string(sender.Error() ? sender.Error()->what() : "no reply"));
    if (_onDone) _onDone();
}

}  // namespace cv
