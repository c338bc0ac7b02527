#pragma once
// The application's connection service (not the model's per-table connection watchdog,
// Net::ConnectionService): made once by the container, it installs itself as the one the web
// transport reports failed requests to. The phone client shows nothing for a failed request,
// so the report does nothing.
#include <memory>

#include "app/services/IConnectionService.h"

namespace cv::Service {

class ConnectionService final : public IConnectionService, public std::enable_shared_from_this<ConnectionService> {
public:
    ConnectionService() = default;
    // The container's post-construction step: the web transport's reports come here.
    void PostConstruct();

    // Writes "ConnectionService created" to the log.
    void Init() override;
    void OnApiRequestProblem() override {}
};

}  // namespace cv::Service
