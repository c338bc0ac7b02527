/*
 * Decides whether the text of an element property is its default by comparing strings, without
 * parsing them. The record form passes its property and value to the text form.
 */
#include "service/records/ElementPropertyExtensions.h"

#include <string>

#include "base/CaseFolding.h"
#include "service/records/TableRecords.h"

namespace cv {

bool ElementPropertyExtensions::IsDefaultValue(ElementProperty property, std::string_view value) {
    if (value.empty()) return true;
    // The literals below must stay in lower case, as the value is folded before it is compared.
    std::string text = ToLowerAscii(value);
    switch (property) {
        case ElementProperty::Rotation:
            // Only these two spellings match: added spaces or another key order make a zero
            // rotation count as changed.
            return text == R"({"x":0,"y":0,"z":0})" || text == R"({"x":0.0,"y":0.0,"z":0.0})";
        case ElementProperty::BottomFace:
        case ElementProperty::CounterValue:
            return text == "0";
        case ElementProperty::DeckId:
        case ElementProperty::Seat:
            return text == "null";
        case ElementProperty::Elements:
            return text == "[]";
        case ElementProperty::Locked:
            return text == "false";
        case ElementProperty::IsVisible:
            return text == "true";
        default:
            return false;
    }
}

bool ElementPropertyExtensions::IsDefaultValue(const ElementPartyState* state) {
    return !state || IsDefaultValue(state->Property, state->Value);
}

}  // namespace cv
