#pragma once
#include <memory>

namespace cv {

class Element;

// One selected element's pose set without a drop (code 16, reliable, to the others): {10:
// element id, 30: position float[3], 40: rotation float[3]}. Sent, but no client handles it.
class SyncPositionElementNotification {
public:
    static SyncPositionElementNotification& Instance();

    // Raises "Model.Element.PositionSynced" for the current player, then sends the stored pose.
    void Notify(const std::shared_ptr<Element>& element);
};

}  // namespace cv
