#pragma once
// The application's watcher of the web API: started once at start-up, and told by the HTTP
// transport after the error handlers of every failed request.
#include "service/web/IApiRequestProblemListener.h"

namespace cv {

class IConnectionService : public IApiRequestProblemListener {
public:
    virtual void Init() = 0;
};

}  // namespace cv
