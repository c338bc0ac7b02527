/*
 * Parses reply bodies into a JSON tree and writes request records as JSON text.
 */
#include "service/web/WebClientResult.h"

#include "service/web/WebRequestBody.h"

namespace cv {

bool ParseReplyJson(std::string_view text, JsonValue& value) {
    return json::ParseText(text, value, "Malformed JSON reply: ");
}

std::string WebRequestBody::ToJsonText(const IJsonConverter& converter) const {
    if (!_write) return {};
    // The lambda captures nothing; the stored function reaches it as an untyped pointer to _write,
    // so the cast must name exactly that type.
    return converter.Write([](JsonWriter& out, const void* write) { (*static_cast<const std::function<void(JsonWriter&)>*>(write))(out); },
                           &_write);
}

}  // namespace cv
