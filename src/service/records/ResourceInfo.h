#pragma once
#include <string>

#include "service/json/Json.h"
#include "service/records/ManifestEnums.h"

namespace cv {

// One file of the content that an element description refers to.
struct ResourceInfo {
    std::string Id;
    std::string Name;
    ResourceType Type = ResourceType::Unknown;
    ContentType Content = ContentType::Unknown;
    std::string Uri;

    CV_JSON_MEMBERS();
};

}  // namespace cv
