#include "core/SupportedElements.h"

#include <algorithm>
#include <array>

#include "model/elements/Element.h"
#include "service/records/ManifestInfo.h"

namespace cv {

bool SupportedElements::IsElementSupported(const Element* element) {
    if (!element || !element->Manifest()) return false;
    using T = GameElementType;
    static constexpr std::array Supported{T::Cards,     T::Tiles,         T::Tokens,   T::VerticalTokens, T::Boards,
                                          T::Decks,     T::Dice,          T::GamePieces, T::Bags,         T::GameTables,
                                          T::Surfaces,  T::Skyboxes,      T::Musicboxes, T::Counters,     T::RandomElement,
                                          T::HiddenAreas, T::PictureCounters};
    return std::find(Supported.begin(), Supported.end(), element->Manifest()->ElementType) != Supported.end();
}

}  // namespace cv
