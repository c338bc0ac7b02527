#pragma once
#include <memory>
#include <string>

#include "service/web/IApiRequestProblemListener.h"
#include "service/web/IApiRetryAnalytics.h"

namespace cv {

// Where the web transport sends its reports: the application's connection service and the
// analytics service, each installed by the application when it exists. Every report does
// nothing while its service is absent, and a failing service is logged, never passed on.
class WebTransportReports {
public:
    static void SetConnectionService(std::shared_ptr<IApiRequestProblemListener> service);
    static void SetAnalytics(std::shared_ptr<IApiRetryAnalytics> analytics);
    static std::shared_ptr<IApiRequestProblemListener> ConnectionService();
    static std::shared_ptr<IApiRetryAnalytics> Analytics();

    static void OnApiRequestProblem();
    static void SendRetryFailure(const std::string& label);
    static void SendRetrySuccess(const std::string& label);
};

}  // namespace cv
