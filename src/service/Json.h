#pragma once
// The light JSON header: the tree type by forward declaration only. Records declare
// ToJson/FromJson with it; their .cpp files include "service/JsonRecord.h".
#include <nlohmann/json_fwd.hpp>

namespace cv {
using JsonValue = nlohmann::ordered_json;
}  // namespace cv

// Declares the two JSON members of a record; define them with CV_JSON_RECORD in the .cpp.
#define CV_JSON_MEMBERS()                    \
    void ToJson(::cv::JsonValue& json) const; \
    void FromJson(const ::cv::JsonValue& json)
