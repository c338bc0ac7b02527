/*
 * Converts between JSON text and trees, rethrowing the library's parse errors as JsonParseError.
 */
#include "service/JsonConverterService.h"

#include "service/JsonRecord.h"

namespace cv {

std::string JsonConverterService::Serialize(const JsonValue& value) const { return value.dump(); }

bool JsonConverterService::Parse(std::string_view text, JsonValue& value) const {
    // Blank text returns false and leaves the value untouched; the text "null" also returns false,
    // but sets the value to null.
    size_t begin = text.find_first_not_of(" \t\r\n\f\v");
    if (begin == std::string_view::npos) return false;
    try {
        value = JsonValue::parse(text.begin() + static_cast<std::ptrdiff_t>(begin), text.end());
    } catch (const nlohmann::json::exception& error) {
        throw JsonParseError(std::string("Malformed JSON: ") + error.what());
    }
    return !value.is_null();
}

}  // namespace cv
