#pragma once
// Reads the reply of a command's web call inside its completion handler. A reply that cannot
// be read is the command's failure: it is logged at error level with the command's failure
// line and the parse error, and reads as no reply, so the command changes nothing.
// Include it in .cpp files only: it brings in the JSON library.
#include <exception>
#include <memory>
#include <string_view>

#include "base/Log.h"
#include "service/IWebClient.h"
#include "service/WebClientResult.h"

namespace cv {

template <class T>
std::shared_ptr<T> ReadWebReply(IWebClient& client, std::string_view failureLine) {
    try {
        return client.Result<T>();
    } catch (const std::exception& error) {
        Log::Error(failureLine, error);
        return nullptr;
    }
}

}  // namespace cv
