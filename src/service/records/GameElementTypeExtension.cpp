/*
 * Gives each element kind a fixed height, looking first at a range of raw numbers and then at the
 * named kinds.
 */
#include "service/records/GameElementTypeExtension.h"

#include <cstdint>

namespace cv {

float GameElementTypeExtension::GetHeight(GameElementType type) {
    auto value = static_cast<int32_t>(type);
    // GameElementType names no value from 5 to 10, so this range catches only numbers cast to the
    // type.
    if (value >= 5 && value <= 10) return 0.1f;
    switch (type) {
        case GameElementType::Cards:
        case GameElementType::Boards:
        case GameElementType::RandomElement:
        case GameElementType::Surfaces:
            return 0.02f;
        case GameElementType::Tiles:
        case GameElementType::Tokens:
        case GameElementType::Musicboxes:
        case GameElementType::Counters:
            return 0.2f;
        case GameElementType::VerticalTokens:
            return 0.3f;
        case GameElementType::HiddenAreas:
            return 0.25f;
        default:
            return 0.1f;
    }
}

}  // namespace cv
