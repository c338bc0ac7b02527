#pragma once
#include <string_view>

#include "service/ManifestEnums.h"

namespace cv {

class ElementPropertyExtensions {
public:
    // Whether the text of one element property is that property's default (compared without
    // regard to case). An empty text is always default; Rotation: the zero vector
    // {"X":0,"Y":0,"Z":0} (or with 0.0); BottomFace and CounterValue: "0"; DeckId and Seat:
    // "null"; Elements: "[]"; Locked: "false"; IsVisible: "true"; any other property: never.
    static bool IsDefaultValue(ElementProperty property, std::string_view value);

    // The overload for one changed property of a running party (ElementPartyState) goes here:
    // true for null, otherwise IsDefaultValue(state->Property, state->Value).
};

}  // namespace cv
