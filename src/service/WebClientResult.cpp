/*
 * Turns reply text into a JSON tree and a request body into JSON text.
 */
#include "service/WebClientResult.h"

#include "service/WebRequestBody.h"

namespace cv {

bool ParseReplyJson(std::string_view text, JsonValue& value) {
    // Blank text counts as no reply, not as malformed: the result is false and value stays
    // untouched.
    size_t begin = text.find_first_not_of(" \t\r\n\f\v");
    if (begin == std::string_view::npos) return false;
    try {
        value = JsonValue::parse(text.begin() + static_cast<std::ptrdiff_t>(begin), text.end());
    } catch (const nlohmann::json::exception& error) {
        throw JsonParseError(std::string("Malformed JSON reply: ") + error.what());
    }
    // A literal null is reported like an empty reply, though value has been overwritten.
    return !value.is_null();
}

std::string WebRequestBody::ToJsonText(const IJsonConverter& converter) const {
    if (!_write) return {};
    JsonValue tree;
    _write(tree);
    return converter.Serialize(tree);
}

}  // namespace cv
