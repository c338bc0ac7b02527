#pragma once
#include "service/records/Decimal.h"
#include "service/json/Json.h"

namespace cv {

// A point on the earth, in exact decimal degrees and metres.
struct GeoCoordinate {
    Decimal Latitude;
    Decimal Longitude;
    Decimal Altitude;

    CV_JSON_MEMBERS();
};

}  // namespace cv
