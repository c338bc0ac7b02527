#pragma once
#include <string>
#include <string_view>

#include "service/web/IWebClient.h"
#include "service/web/WebRequestBody.h"

namespace cv {

// How every web transport writes a POST record as its body. A record that cannot be written
// (a text that is not valid UTF-8) fails its request: the transport hands the error to its
// error handlers and sends nothing, and Execute never throws it into its caller.
class RequestBodyText {
public:
    // Writes `body` with the installed JSON converter into `text`. On failure logs one error
    // line (`prefix`, then the address) and returns a JsonWriteError; null when written.
    static WebError Write(const WebRequestBody& body, std::string& text, std::string_view prefix,
                          const std::string& url);
};

}  // namespace cv
