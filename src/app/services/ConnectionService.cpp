/*
 * Registers itself in PostConstruct because shared_from_this needs a shared pointer that already
 * owns the object.
 */
#include "app/services/ConnectionService.h"

#include "base/Log.h"
#include "service/web/WebTransportReports.h"

namespace cv::Service {

void ConnectionService::PostConstruct() { WebTransportReports::SetConnectionService(shared_from_this()); }

void ConnectionService::Init() { Log::Info("ConnectionService created"); }

}  // namespace cv::Service
