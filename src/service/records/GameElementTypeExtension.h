#pragma once
#include "service/records/ManifestEnums.h"

namespace cv {

class GameElementTypeExtension {
public:
    // The height of an element of this kind.
    static float GetHeight(GameElementType type);
};

}  // namespace cv
