#pragma once
#include <cstdint>

#include "service/json/Json.h"

namespace cv {

// The rectangle of one sprite within a texture atlas, in pixels.
struct Rectangle {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Height = 0;
    int32_t Width = 0;

    CV_JSON_MEMBERS();
};

}  // namespace cv
