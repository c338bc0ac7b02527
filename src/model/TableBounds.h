#pragma once
#include "service/records/Vector3.h"

namespace cv {

// The box the table takes, in the space of the elements' poses: its centre and size as the
// scene built the table, and the default table's box until the scene has told the model.
struct TableBounds {
    Vector3 Center{0, 0, 0};
    Vector3 Size{120, 5, 80};
};

}  // namespace cv
