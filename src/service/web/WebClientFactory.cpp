/*
 * Keeps the one process-wide factory behind a lock and passes request announcements on to the
 * registered handlers. A transport constructs its factory, installs it with SetInstance and then
 * calls the two Raise methods around each request. Instance hands out a shared pointer, so a
 * factory still in use survives ResetForTests.
 */
#include "service/web/WebClientFactory.h"

#include <mutex>

#include "model/Config.h"
#include "base/Errors.h"
#include "base/RunContained.h"

namespace cv {
namespace {
std::mutex s_instanceLock;
std::shared_ptr<WebClientFactory> s_instance;
}  // namespace

std::shared_ptr<WebClientFactory> WebClientFactory::Instance() {
    std::lock_guard lock(s_instanceLock);
    return s_instance;
}

// Construction checks the place but does not take it; that is left to SetInstance.
WebClientFactory::WebClientFactory() {
    if (Instance()) throw ApplicationException("WebClientFactory already initialized");
}

void WebClientFactory::SetInstance(std::shared_ptr<WebClientFactory> factory) {
    const char* message = "Web client factory already installed.";
    if (Instance()) throw ApplicationException(message);
    bool stored = false;
    {
        // The place is tested again under the lock, because another thread may have filled it
        // since the first test. Of two racing calls one stores its factory and the other throws.
        std::lock_guard lock(s_instanceLock);
        if (!s_instance) {
            s_instance = std::move(factory);
            stored = true;
        }
    }
    if (!stored) throw ApplicationException(message);
}

void WebClientFactory::ResetForTests() {
    std::lock_guard lock(s_instanceLock);
    s_instance.reset();
}

void WebClientFactory::RaiseOnBeforeRequest(const std::shared_ptr<IWebClient>& client) {
    Announce(_onBeforeRequest, client, "OnBeforeRequest");
}

void WebClientFactory::RaiseOnAfterRequest(const std::shared_ptr<IWebClient>& client) {
    Announce(_onAfterRequest, client, "OnAfterRequest");
}

void WebClientFactory::Announce(const HandlerList<WebClientFactory&, const WebClientEventArgs&>& handlers,
                                const std::shared_ptr<IWebClient>& client, const char* eventName) {
    if (!client || handlers.Empty()) return;
    WebClientEventArgs args(client);
    std::string format = std::string("Failed to execute '") + eventName + "' event. Error: {0} ";
    // Handlers are called one by one from a copy and not through HandlerList::Raise, where the
    // first failure would end the round. A handler removed during the round is still called.
    for (const auto& handler : handlers.Handlers()) {
        RunContained([&] { handler(*this, args); }, [&](const std::exception* error) {
            Config::Instance().Log()->WarnFormat(format, error ? error->what() : "unknown error");
        });
    }
}

}  // namespace cv
