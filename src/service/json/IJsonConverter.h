#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "service/json/Json.h"

namespace cv {

// The JSON service of the core. `From` writes an object as compact text (JsonWriteError for
// a text that is not valid UTF-8), `To` reads a type
// from text (null for empty, blank or "null" text) and fails with JsonParseError on malformed
// text or a value of the wrong type. The two templates are defined in "service/json/JsonRecord.h".
class IJsonConverter {
public:
    virtual ~IJsonConverter() = default;

    // Compact text of one value, written by `write` into the converter's writer; a text that
    // is not valid UTF-8 raises JsonWriteError.
    using WriteFunction = void (*)(JsonWriter& out, const void* value);
    virtual std::string Write(WriteFunction write, const void* value) const = 0;
    // Parses text into a tree; false for empty, blank or "null" text.
    virtual bool Parse(std::string_view text, JsonValue& value) const = 0;
    // True when `To` reads by the record rules of "service/json/JsonRecord.h" and nothing else, so
    // a reader of one fixed text form may read that form directly with the same result.
    virtual bool ReadsByRecordRules() const { return false; }

    template <class T>
    std::string From(const T& obj) const;
    template <class T>
    std::shared_ptr<T> To(std::string_view text) const;
};

}  // namespace cv
