#pragma once
#include <cstdint>
#include <string>

#include "service/web/IWebClient.h"

namespace cv {

// How every web transport reads an HTTP status: 200 and 304 are success, 550 (the account's
// session limit) is delivered as a completion for the session hook to see; every other
// status, 201, 204 and a 3xx that was not followed included, is an error: 401 an
// unauthorised-access error, the rest an application error.
class WebStatus {
public:
    static bool Completes(int32_t status) { return status == 200 || status == 304 || status == 550; }
    // The error of an answer with this status, carrying `message`; null when it completes.
    static WebError ErrorOf(int32_t status, const std::string& message);
};

}  // namespace cv
