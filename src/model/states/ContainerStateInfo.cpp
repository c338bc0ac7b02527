/*
 * Adds the ordered child ids to the element state. Overriding MarkChanges means that changes made
 * through the inherited setters reach the observer as well.
 */
#include "model/states/ContainerStateInfo.h"

#include "model/ArrayExtensions.h"
#include "service/json/JsonRecord.h"

namespace cv {

void ContainerStateInfo::SetElements(std::vector<int32_t> elements) {
    if (ArrayExtensions::ArraysEqual(_elements, elements)) return;
    _elements = std::move(elements);
    MarkChanges();
}

void ContainerStateInfo::MarkChanges() {
    // The base goes first, so the observer already finds HasChanges true when it is called.
    ElementStateInfo::MarkChanges();
    if (_observer) _observer->OnPropertyChanged();
}

void ContainerStateInfo::ToJson(JsonWriter& json) const {
    ElementStateInfo::ToJson(json);
    json::WriteMember(json, "Elements", _elements);
}

bool ContainerStateInfo::ReadProperty(const std::string& name, const JsonValue& value) {
    if (ElementStateInfo::ReadProperty(name, value)) return true;
    // Names arrive in lower case from FromJson.
    if (name != "elements") return false;
    std::vector<int32_t> elements;
    json::ReadMember(value, elements, "Elements");
    SetElements(std::move(elements));
    return true;
}

}  // namespace cv
