#include "service/json/JsonConverterService.h"

#include "service/json/JsonRecord.h"

namespace cv {

std::string JsonConverterService::Write(WriteFunction write, const void* value) const {
    std::string text;
    text.reserve(256);  // most records fit; a larger one grows the same buffer
    JsonWriter out(text);
    write(out, value);
    return text;
}

bool JsonConverterService::Parse(std::string_view text, JsonValue& value) const {
    return json::ParseText(text, value, "Malformed JSON: ");
}

}  // namespace cv
