#pragma once
#include "service/Decimal.h"
#include "service/Json.h"

namespace cv {

// A point on the earth, in exact decimal degrees and metres.
struct GeoCoordinate {
    Decimal Latitude;
    Decimal Longitude;
    Decimal Altitude;

    CV_JSON_MEMBERS();
};

}  // namespace cv
