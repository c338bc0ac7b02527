#pragma once
#include "app/host/IHostApplication.h"

namespace cv {

// The host of the phone client: there is no page to call, so a call is only logged.
class LoggedHostApplication : public IHostApplication {
public:
    void Call(const std::string& function) override;
};

}  // namespace cv
