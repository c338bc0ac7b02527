#pragma once
// The light JSON header: the tree type and the writer by forward declaration only. Records
// declare ToJson (members written straight into the output) and FromJson (read from a tree)
// with it; their .cpp files include "service/json/JsonRecord.h".
#include <nlohmann/json_fwd.hpp>

namespace cv {
using JsonValue = nlohmann::ordered_json;
class JsonWriter;
}  // namespace cv

// Declares the two JSON members of a record; define them with CV_JSON_RECORD in the .cpp.
#define CV_JSON_MEMBERS()                    \
    void ToJson(::cv::JsonWriter& json) const; \
    void FromJson(const ::cv::JsonValue& json)
