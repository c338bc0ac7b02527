/*
 * Forwards the transport's reports to two optional services held in process-wide slots. Each
 * report takes a shared copy of its service under the lock and calls it after the lock is
 * released, with failures contained. Setting a null service switches its reports off.
 */
#include "service/web/WebTransportReports.h"

#include <mutex>

#include "base/Log.h"
#include "base/RunContained.h"

namespace cv {
namespace {
// One lock covers both slots. It is not recursive, so a service called while it is held could
// deadlock by using a setter or getter of this class.
std::mutex s_lock;
std::shared_ptr<IApiRequestProblemListener> s_connectionService;
std::shared_ptr<IApiRetryAnalytics> s_analytics;

template <class F>
void Guarded(const char* what, F&& report) {
    RunContained(std::string("WebTransportReports: ") + what + " failed", [&] { report(); });
}
}  // namespace

void WebTransportReports::SetConnectionService(std::shared_ptr<IApiRequestProblemListener> service) {
    std::lock_guard lock(s_lock);
    s_connectionService = std::move(service);
}

void WebTransportReports::SetAnalytics(std::shared_ptr<IApiRetryAnalytics> analytics) {
    std::lock_guard lock(s_lock);
    s_analytics = std::move(analytics);
}

std::shared_ptr<IApiRequestProblemListener> WebTransportReports::ConnectionService() {
    std::lock_guard lock(s_lock);
    return s_connectionService;
}

std::shared_ptr<IApiRetryAnalytics> WebTransportReports::Analytics() {
    std::lock_guard lock(s_lock);
    return s_analytics;
}

void WebTransportReports::OnApiRequestProblem() {
    // The local copy keeps the service alive through the call, even when another thread replaces
    // it meanwhile.
    if (auto service = ConnectionService()) Guarded("OnApiRequestProblem", [&] { service->OnApiRequestProblem(); });
}

void WebTransportReports::SendRetryFailure(const std::string& label) {
    if (auto analytics = Analytics()) Guarded("SendRetryFailure", [&] { analytics->SendRetryFailure(label); });
}

void WebTransportReports::SendRetrySuccess(const std::string& label) {
    if (auto analytics = Analytics()) Guarded("SendRetrySuccess", [&] { analytics->SendRetrySuccess(label); });
}

}  // namespace cv
