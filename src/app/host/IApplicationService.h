#pragma once

namespace cv {

// Ends the application by asking the host to close the client.
class IApplicationService {
public:
    virtual ~IApplicationService() = default;
    // `abandoned` is kept for the callers; no host reads it.
    virtual void ApplicationExit(bool abandoned) = 0;
};

}  // namespace cv
