#pragma once
#include <string_view>

#include "service/records/ManifestEnums.h"

namespace cv {

struct ElementPartyState;

class ElementPropertyExtensions {
public:
    // Whether the text of one element property is that property's default (compared without
    // regard to case). An empty text is always default; Rotation: the zero vector
    // {"X":0,"Y":0,"Z":0} (or with 0.0); BottomFace and CounterValue: "0"; DeckId and Seat:
    // "null"; Elements: "[]"; Locked: "false"; IsVisible: "true"; any other property: never.
    static bool IsDefaultValue(ElementProperty property, std::string_view value);

    // One changed property of a running party: true for null, otherwise the form above with
    // the record's property and value.
    static bool IsDefaultValue(const ElementPartyState* state);
};

}  // namespace cv
