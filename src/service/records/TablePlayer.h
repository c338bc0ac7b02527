#pragma once
#include <cstdint>
#include <string>

#include "service/json/Json.h"

namespace cv {

// A player in the web API's seat and table replies.
struct TablePlayer {
    int32_t UserId = 0;
    std::string DisplayName;
    std::string AvatarUri;
    CV_JSON_MEMBERS();
};

}  // namespace cv
