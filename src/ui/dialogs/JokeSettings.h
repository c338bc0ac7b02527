#pragma once
// The joke rotation of the loading dialog, as its text resource describes it.
#include <cstdint>
#include <string>

#include "service/json/Json.h"

namespace cv {

struct JokeSettings {
    // A format with {0} for the joke number: the joke's localization key.
    std::string Mask;
    int32_t Count = 0;
    // Seconds each joke lasts.
    int32_t Duration = 0;
    CV_JSON_MEMBERS();
};

}  // namespace cv
