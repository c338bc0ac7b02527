#pragma once
// The take count of the deck or the bag controller: how many elements a drag out of a
// container takes. The two are bound by the names below.
#include <cstdint>

#include "base/EnumNames.h"

namespace cv {

class Element;

enum class TakeCountControllers : int32_t { Deck = 0, Bag = 1 };

class ITakeCountController {
public:
    virtual ~ITakeCountController() = default;
    virtual int32_t TakeCount() const = 0;
    // Clamps the count to 1 .. the container's size; on a change plays "batch_quantity" and has
    // the menu service show the element's actions again.
    virtual void UpdateTakeCount(Element& element, int32_t newTakeCount) = 0;
};

}  // namespace cv

CV_ENUM_NAMES(cv::TakeCountControllers, Deck, Bag);
