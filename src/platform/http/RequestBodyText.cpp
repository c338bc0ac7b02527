/*
 * Turns a POST record into JSON text and converts an exception of the writer into a returned
 * error, so the caller tests a value and needs no try block.
 */
#include "platform/http/RequestBodyText.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "base/RunContained.h"
#include "model/Config.h"

namespace cv {

WebError RequestBodyText::Write(const WebRequestBody& body, std::string& text, std::string_view prefix,
                                const std::string& url) {
    text.clear();
    // No record is no failure: null comes back and the text is already empty.
    if (!body) return nullptr;
    WebError failure;
    // The handler gets a null error for a throw that is not a std::exception, hence the fallback
    // wording.
    RunContained([&] { text = body.ToJsonText(*Config::Instance().JsonConverter()); },
                 [&](const std::exception* error) {
                     // The writer's reason names a byte position, never the text itself: the
                     // record may hold a password.
                     failure = std::make_shared<JsonWriteError>(
                         "The request body could not be written as JSON: " +
                         std::string(error ? error->what() : "an unknown error"));
                 });
    if (failure) {
        text.clear();
        Log::Error(std::string(prefix) + "the request was not sent: {0}. Error: '{1}'", url, failure->what());
    }
    return failure;
}

}  // namespace cv
