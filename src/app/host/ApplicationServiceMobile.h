#pragma once
#include <memory>

#include "app/host/IApplicationService.h"

namespace cv {

class IHostApplication;
class Injector;

// The phone's application service: the host closes the client on "unityApplicationExit".
class ApplicationServiceMobile : public IApplicationService {
public:
    explicit ApplicationServiceMobile(std::shared_ptr<IHostApplication> host) : _host(std::move(host)) {}
    explicit ApplicationServiceMobile(Injector& injector);
    void ApplicationExit(bool abandoned) override;

private:
    std::shared_ptr<IHostApplication> _host;
};

}  // namespace cv
