#pragma once
#include <cstdint>
#include <vector>

#include "model/states/ElementStateInfo.h"
#include "model/events/INotificationPropertyObserver.h"

namespace cv {

// The state of a container or a deck: the element state and the ordered ids of the children.
// While the holder's bottom face is 0 the list runs from bottom to top (the last id is on
// top); otherwise the first id is on top.
//
// Every marked change is also told to the observer (the holder), if one is set.
class ContainerStateInfo : public ElementStateInfo {
public:
    ContainerStateInfo() = default;
    explicit ContainerStateInfo(INotificationPropertyObserver* observer) : _observer(observer) {}

    const std::vector<int32_t>& Elements() const { return _elements; }
    // Stores the list and marks a change only when it differs from the stored one (same
    // values in the same order count as equal).
    void SetElements(std::vector<int32_t> elements);
    // The stored list for changes in place (the deck shuffle), which mark no change.
    std::vector<int32_t>& MutableElements() { return _elements; }

    // Not owned; null for none.
    void SetObserver(INotificationPropertyObserver* observer) { _observer = observer; }
    INotificationPropertyObserver* Observer() const { return _observer; }

    // The element state's properties and "Elements" (always written).
    void ToJson(JsonWriter& json) const override;

protected:
    void MarkChanges() override;
    bool ReadProperty(const std::string& lowerName, const JsonValue& value) override;

private:
    INotificationPropertyObserver* _observer = nullptr;
    std::vector<int32_t> _elements;
};

}  // namespace cv
