#pragma once
#include <string>

namespace cv {

// One resource of a bundle request: its id, and its asset's name inside the bundle (may be
// empty).
struct ResourceItem {
    std::string Id;
    std::string Name;
};

}  // namespace cv
