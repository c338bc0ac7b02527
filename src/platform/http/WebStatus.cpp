/*
 * Turns an HTTP status into the error a web client stores, or null when the status completes the
 * request.
 */
#include "platform/http/WebStatus.h"

#include "base/Errors.h"

namespace cv {

WebError WebStatus::ErrorOf(int32_t status, const std::string& message) {
    if (Completes(status)) return nullptr;
    if (status == 401) return std::make_shared<UnauthorizedAccessException>(message);
    return std::make_shared<ApplicationException>(message);
}

}  // namespace cv
