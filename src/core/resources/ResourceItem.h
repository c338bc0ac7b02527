#pragma once
#include <string>

#include "service/records/ManifestEnums.h"

namespace cv {

// One resource of a download: its id, its asset's name inside a bundle (may be empty) and
// what it holds.
struct ResourceItem {
    std::string Id;
    std::string Name;
    ContentType Content = ContentType::Unknown;
};

}  // namespace cv
