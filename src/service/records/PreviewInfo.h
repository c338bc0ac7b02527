#pragma once
#include <cstdint>
#include <memory>

#include "service/json/Json.h"
#include "service/records/ResourceInfo.h"

namespace cv {

// The preview picture of an element description.
struct PreviewInfo {
    std::shared_ptr<ResourceInfo> Resource;
    int32_t Height = 0;
    int32_t Width = 0;

    CV_JSON_MEMBERS();
};

}  // namespace cv
