/*
 * Decides whether an element can be shown by searching a fixed list for its manifest's type; the
 * element overload fetches the manifest and passes it on.
 */
#include "core/SupportedElements.h"

#include <algorithm>
#include <array>

#include "model/elements/Element.h"
#include "service/records/ManifestInfo.h"

namespace cv {

bool SupportedElements::IsElementSupported(const Element* element) {
    // An absent manifest becomes a null pointer here, which the other overload answers with false.
    return element && IsElementSupported(element->Manifest().get());
}

bool SupportedElements::IsElementSupported(const ManifestInfo* manifest) {
    if (!manifest) return false;
    using T = GameElementType;
    // A type left out of this list counts as unsupported.
    static constexpr std::array Supported{T::Cards,     T::Tiles,         T::Tokens,   T::VerticalTokens, T::Boards,
                                          T::Decks,     T::Dice,          T::GamePieces, T::Bags,         T::GameTables,
                                          T::Surfaces,  T::Skyboxes,      T::Musicboxes, T::Counters,     T::RandomElement,
                                          T::HiddenAreas, T::PictureCounters};
    return std::find(Supported.begin(), Supported.end(), manifest->ElementType) != Supported.end();
}

}  // namespace cv
